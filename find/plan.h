#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/settings.h"
#include "search/types.h"
#include "search/wanted_list.h"

namespace quorvel::find {

// The positions of a generation whose (tick, position) pairs are handed on.
struct PositionRange {
    std::int32_t first = 1;
    std::int32_t last = engine::MaxQuantity;
};

// Which share of the start states a run searches: node `index` of `count`,
// index from 1, as John the Ripper's --node numbers them.
struct NodeShare {
    std::uint32_t index = 1;
    std::uint32_t count = 1;
};

inline constexpr std::uint32_t MostNodes = 65536;

// What a search covers, as plain data: the combinations of the methods, modes,
// key sets and case options listed (a variant that ignores the case is left by
// either case option), the node's share of their start states, and the
// positions whose pairs are handed on.
struct FindScope {
    std::vector<engine::RandomMethod> methods;
    std::vector<engine::GenerationMode> modes;
    std::vector<engine::KeySet> keySets;
    std::vector<engine::CaseOption> caseOptions;
    NodeShare node;
    PositionRange positions;
};

// One sweep of the states for a combination of method, variant and length
// that some wanted password fits, with all the passwords it could have made.
struct PlannedSweep {
    search::SearchCombination combination;
    std::vector<std::uint32_t> passwords;  // indices into FindPlan::passwords, sorted by password
};

struct FindPlan {
    std::vector<std::string> passwords;  // each once, in the order first given
    std::vector<PlannedSweep> sweeps;    // by method, variant (in table order), length
    NodeShare node;
    PositionRange positions;
};

// In time and memory linear in the list but for one sort of each length's
// passwords.
FindPlan planFind(const FindScope& scope, std::vector<std::string> passwords);

// The sweep's passwords as the search takes them: wanted password k is
// plan.passwords[sweep.passwords[k]].
search::WantedList wantedListOf(const FindPlan& plan, const PlannedSweep& sweep);

}  // namespace quorvel::find
