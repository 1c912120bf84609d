#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/composer_variants.h"

namespace quorvel::search {

// What a search of the random states looks through and what it finds.

// One sweep's settings: the method, the variant of mode, keys and case, and the length.
struct SearchCombination {
    engine::RandomMethod method;
    engine::ComposerVariant variant;
    std::int32_t length;
};

// Passwords of one length, one after another, `stride` characters apart
// (what a row holds after a password's own characters is its holder's),
// sorted and without repeats: the form a list is kept in, with no string of
// its own for each password.
struct PasswordRows {
    const char* characters = nullptr;
    std::size_t count = 0;
    std::size_t length = 0;
    std::size_t stride = 0;

    std::string_view operator[](std::size_t row) const { return {characters + row * stride, length}; }
};

// The most passwords one sweep looks for: a password's row is its node in
// the wanted passwords' tables, 29 bits beside a key of five characters.
inline constexpr std::size_t MostWantedPasswords = (std::size_t{1} << 29) - 2;

// A start state whose password is wanted: the state just before the
// password's first draw.
struct StartMatch {
    std::uint32_t startState;
    std::uint32_t wanted;  // the password's row in WantedList::passwords()
};

// What a search of some states found.
struct SearchResult {
    std::vector<StartMatch> matches;
};

// Where a found start state stands in a generation: the tick that seeds it
// and the password's position, 1 to MaxQuantity.
struct TickPosition {
    std::uint32_t tick;
    std::int32_t position;
};

}  // namespace quorvel::search
