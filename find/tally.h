#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvel::find {

// What a run has handed on: a match counts once every line of it was taken
// by the sink, so that after a failed write or a stop the tally says what
// reached the reader.
struct FindTally {
    std::vector<bool> found;             // by place in FindPlan::passwords: a start state makes it
    std::vector<bool> shown;             // by place: one of those has a pair at the plan's positions
    std::uint64_t pairs = 0;             // every (tick, position) pair of the matches walked
    std::uint64_t pairsAtPositions = 0;  // those at the plan's positions, handed to the sink
    std::size_t sweepsDone = 0;          // sweeps searched and handed on whole, from the first
};

}  // namespace quorvel::find
