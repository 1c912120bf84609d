#include "cli/fingerprint.h"

namespace quorvel::cli {

namespace {

constexpr std::uint64_t Multiplier = 0x9e3779b97f4a7c15;

constexpr std::uint64_t rotated(std::uint64_t value, int bits) {
    return (value << bits) | (value >> (64 - bits));
}

// The finaliser of MurmurHash3: every bit of the state reaches every bit.
constexpr std::uint64_t mixed(std::uint64_t value) {
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccd;
    value ^= value >> 33;
    value *= 0xc4ceb9fe1a85ec53;
    return value ^ (value >> 33);
}

}  // namespace

void Fingerprint::addWord(std::uint64_t word) {
    state_ = rotated(state_ ^ (word * Multiplier), 27) * Multiplier + 0x52dce729;
}

void Fingerprint::add(std::string_view bytes) {
    length_ += bytes.size();
    std::size_t at = 0;
    for (; at < bytes.size() && pendingBytes_ != 0; ++at) {
        pending_ |= std::uint64_t{static_cast<unsigned char>(bytes[at])} << (8 * pendingBytes_);
        if (++pendingBytes_ == 8) {
            addWord(pending_);
            pending_ = 0;
            pendingBytes_ = 0;
        }
    }
    // Whole words, lowest byte first whatever the machine's order.
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word = 0;
        for (int byte = 0; byte < 8; ++byte) {
            word |= std::uint64_t{static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(byte)])} << (8 * byte);
        }
        addWord(word);
    }
    for (; at < bytes.size(); ++at) {
        pending_ |= std::uint64_t{static_cast<unsigned char>(bytes[at])} << (8 * pendingBytes_);
        ++pendingBytes_;
    }
}

std::uint64_t Fingerprint::value() const {
    return mixed(state_ ^ mixed(pending_ ^ length_ * Multiplier));
}

std::string hexadecimal(std::uint64_t value) {
    constexpr char Digits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (std::size_t at = 16; at > 0; --at, value >>= 4) {
        text[at - 1] = Digits[value & 15];
    }
    return text;
}

}  // namespace quorvel::cli
