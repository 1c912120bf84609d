#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "find/buffer.h"
#include "find/password_list.h"
#include "find/worker_pool.h"
#include "search/types.h"

namespace quorvel::find {

// The distinct passwords of one length, sorted, each with its place.
struct PasswordGroup {
    std::size_t length = 0;
    std::size_t count = 0;
    Buffer<char> characters;        // count × length, one password after another
    Buffer<std::uint32_t> places;  // each one's place among the list's distinct passwords, in the order first given

    search::PasswordRows rows() const { return {characters.get(), count, length}; }
};

// A list's distinct passwords, one packed copy sorted once: the groups by
// length, from 0 to MaxLength (most of them empty).
struct SortedPasswords {
    std::vector<PasswordGroup> groups;
    std::size_t count = 0;  // distinct passwords, places 0 to count - 1
};

// Sorts the list by length, then characters, on the pool, and drops each
// repeat, keeping the place where the password first stands. What it holds
// besides the list's records, whose blocks it gives back as it goes, is a
// block or so a thread.
SortedPasswords sortPasswords(PasswordList list, WorkerPool& pool);

// visit(place, password) for every place in order.
void forEachInPlaceOrder(const SortedPasswords& passwords,
                         const std::function<void(std::uint32_t, std::string_view)>& visit);

}  // namespace quorvel::find
