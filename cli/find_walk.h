#pragma once

#include <cstdint>
#include <vector>

#include "cli/find_options.h"
#include "cli/find_output.h"
#include "cli/find_plan.h"
#include "cli/worker_pool.h"

namespace quorvel::cli {

// The matches of one sweep, walked back to their (tick, position) pairs and
// written as lines.

// Puts a sweep's matches in the order of the output: by the password's
// place in the list, then by start state.
void sortForOutput(std::vector<search::StartMatch>& matches, const PlannedSweep& sweep);

struct WalkCounts {
    std::uint64_t pairs = 0;  // every (tick, position) pair of the matches
    std::uint64_t lines = 0;  // those at the positions asked for, written
};

// Walks `matches` (in output order) back on all of the pool's threads a batch
// at a time and writes each batch's lines in order: one line for each pair
// whose position is in `positions`. Stops after a failed write.
WalkCounts writeSweepMatches(WorkerPool& pool, const FindPlan& plan, const PlannedSweep& sweep,
                             const std::vector<search::StartMatch>& matches, PositionRange positions,
                             MatchOutput& output);

}  // namespace quorvel::cli
