#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel::cli {

// A 64-bit fingerprint of a stream of bytes, the same however the stream is
// cut into pieces, on every platform: it tells a node's output from another
// search's, and from one changed or cut after it was written. Not made to
// resist someone forging it.
class Fingerprint {
public:
    void add(std::string_view bytes);

    // Of every byte added so far.
    std::uint64_t value() const;

private:
    void addWord(std::uint64_t word);

    std::uint64_t state_ = 0x6a09e667f3bcc908;
    std::uint64_t pending_ = 0;  // the bytes after the last whole word, lowest first
    std::uint32_t pendingBytes_ = 0;
    std::uint64_t length_ = 0;
};

// Sixteen lower-case hexadecimal digits.
std::string hexadecimal(std::uint64_t value);

}  // namespace quorvel::cli
