#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "find/buffer.h"
#include "find/password_list.h"
#include "find/worker_pool.h"
#include "search/types.h"

namespace quorvel::find {

// The distinct passwords of one length, sorted, each with its place: a row
// holds the password's characters, then its place among the list's distinct
// passwords, in the order first given, in four bytes.
struct PasswordGroup {
    std::size_t length = 0;
    std::size_t count = 0;
    Buffer<char> records;

    std::size_t stride() const { return length + sizeof(std::uint32_t); }
    search::PasswordRows rows() const { return {records.get(), count, length, stride()}; }

    std::uint32_t placeOf(std::size_t row) const {
        std::uint32_t place = 0;
        std::memcpy(&place, records.get() + row * stride() + length, sizeof place);
        return place;
    }
};

// A list's distinct passwords, one packed copy sorted once: the groups by
// length, from 0 to MaxLength (most of them empty).
struct SortedPasswords {
    std::vector<PasswordGroup> groups;
    std::size_t count = 0;  // distinct passwords, places 0 to count - 1
};

// Sorts the list by length, then characters, on the pool, and drops each
// repeat, keeping the place where the password first stands. Each length's
// records are sorted where they stand: besides them it holds a few hundred
// kilobytes a thread.
SortedPasswords sortPasswords(PasswordList list, WorkerPool& pool);

// visit(place, password) for every place in order.
void forEachInPlaceOrder(const SortedPasswords& passwords,
                         const std::function<void(std::uint32_t, std::string_view)>& visit);

}  // namespace quorvel::find
