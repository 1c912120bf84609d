#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/settings.h"

namespace quorvel::find {

// Passwords of one length, each with a number, in blocks that never move, so
// that adding one never copies those before it and a block is given back as
// soon as its records have been taken: a record is the password's characters,
// then its number in four bytes.
class PasswordRecords {
public:
    static constexpr std::size_t RecordsPerBlock = 1024;

    explicit PasswordRecords(std::size_t length) : length_(length) {}

    std::size_t length() const { return length_; }
    std::size_t size() const { return count_; }

    void append(const char* characters, std::uint32_t number) {
        if (count_ % RecordsPerBlock == 0) {
            blocks_.push_back(std::make_unique_for_overwrite<char[]>(RecordsPerBlock * recordSize()));
        }
        char* record = blocks_.back().get() + count_ % RecordsPerBlock * recordSize();
        std::memcpy(record, characters, length_);
        std::memcpy(record + length_, &number, sizeof number);
        ++count_;
    }

    // The characters of record `at`.
    const char* characters(std::size_t at) const {
        return blocks_[at / RecordsPerBlock].get() + at % RecordsPerBlock * recordSize();
    }

    std::uint32_t number(std::size_t at) const {
        std::uint32_t number = 0;
        std::memcpy(&number, characters(at) + length_, sizeof number);
        return number;
    }

    // visit(characters, number) for every record in order, each block given
    // back once visited; nothing is left.
    template <typename Visit>
    void takeEach(Visit visit) {
        for (std::size_t at = 0; at < count_; ++at) {
            visit(characters(at), number(at));
            if ((at + 1) % RecordsPerBlock == 0 || at + 1 == count_) {
                blocks_[at / RecordsPerBlock].reset();
            }
        }
        clear();
    }

    void clear() {
        blocks_.clear();
        blocks_.shrink_to_fit();
        count_ = 0;
    }

private:
    std::size_t recordSize() const { return length_ + sizeof(std::uint32_t); }

    std::size_t length_;
    std::size_t count_ = 0;
    std::vector<std::unique_ptr<char[]>> blocks_;
};

// The passwords of a list in the order given, repeats and all, packed by
// length: some 4 bytes a password beside its characters, where a string for
// each took 32 or more.
class PasswordList {
public:
    // Each password's number is its place in the list, so there are at most this many.
    static constexpr std::size_t MostPasswords = 0x7FFFFFFF;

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
