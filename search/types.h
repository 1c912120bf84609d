#pragma once

#include <cstdint>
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

// A start state whose password is wanted: the state just before the
// password's first draw.
struct StartMatch {
    std::uint32_t startState;
    std::uint32_t wanted;  // the password's place in WantedList::passwords()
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
