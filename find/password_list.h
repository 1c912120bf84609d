#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "find/buffer.h"
#include "search/types.h"

namespace quorvel::find {

// Copies `size` bytes between records that do not overlap, in words of
// eight, the last one overlapping the one before: a record is 8 to 38 bytes,
// and a library call for each would cost a sort of a hundred million
// passwords more than its comparisons.
inline void copyRecord(char* to, const char* from, std::size_t size) {
    if (size < 8) {
        std::memcpy(to, from, size);
        return;
    }
    for (std::size_t at = 0; at + 8 < size; at += 8) {
        std::memcpy(to + at, from + at, 8);
    }
    std::memcpy(to + size - 8, from + size - 8, 8);
}

// Passwords of one length, each with a number, one record after another in
// one array: a record is the password's characters, then its number in four
// bytes.
class PasswordRecords {
public:
    explicit PasswordRecords(std::size_t length) : length_(length) {}

    std::size_t length() const { return length_; }
    std::size_t size() const { return count_; }
    std::size_t stride() const { return length_ + sizeof(std::uint32_t); }

    void append(const char* characters, std::uint32_t number) {
        if (count_ == capacity_) {
            capacity_ = capacity_ == 0 ? 256 : 2 * capacity_;
            resize(records_, capacity_ * stride());
        }
        char* record = records_.get() + count_ * stride();
        copyRecord(record, characters, length_);
        std::memcpy(record + length_, &number, sizeof number);
        ++count_;
    }

    const char* record(std::size_t at) const { return records_.get() + at * stride(); }

    std::uint32_t number(std::size_t at) const {
        std::uint32_t number = 0;
        std::memcpy(&number, record(at) + length_, sizeof number);
        return number;
    }

    // The array of records, to be sorted where it stands; nothing is left.
    Buffer<char> take() {
        count_ = capacity_ = 0;
        return std::move(records_);
    }

private:
    std::size_t length_;
    std::size_t count_ = 0;
    std::size_t capacity_ = 0;
    Buffer<char> records_;
};

// The passwords of a list in the order given, repeats and all, packed by
// length: 4 bytes a password beside its characters, where a string for each
// took 32 or more.
class PasswordList {
public:
    // As many as one sweep looks for at most, since all may be of one length.
    static constexpr std::size_t MostPasswords = search::MostWantedPasswords;

    PasswordList();

    // A password of 1 to MaxLength characters, while there are fewer than MostPasswords.
    void add(std::string_view password);

    std::size_t size() const { return count_; }

    // Those of each length, from 0 to MaxLength; each record's number is its place.
    std::vector<PasswordRecords>& byLength() { return byLength_; }
    const std::vector<PasswordRecords>& byLength() const { return byLength_; }

private:
    std::vector<PasswordRecords> byLength_;
    std::size_t count_ = 0;
};

// The list of these passwords, in their order.
PasswordList listOf(const std::vector<std::string>& passwords);

}  // namespace quorvel::find
