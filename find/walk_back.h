#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "find/plan.h"
#include "find/sink.h"
#include "find/worker_pool.h"
#include "search/types.h"

namespace quorvel::find {

// The matches of one sweep, walked back to their (tick, position) pairs and
// handed to the sink in chunks, in order.

// Puts a sweep's matches in the order of the output: by the password's
// place in the list, then by start state.
void sortForOutput(std::vector<search::StartMatch>& matches, const PlannedSweep& sweep);

struct WalkCounts {
    std::uint64_t pairs = 0;             // every (tick, position) pair of the matches walked
    std::uint64_t pairsAtPositions = 0;  // those at the plan's positions, handed to the sink
};

struct SweepWalk {
    WalkCounts counts;
    bool whole = false;  // every chunk handed on and taken
};

// Walks `matches` (in output order) back on all of the pool's threads a
// chunk at a time; the sink makes each chunk's lines on the thread that
// walked it and takes the chunks in order. Stops once the sink refuses a
// chunk or `stop` is set: chunks not yet begun are skipped and nothing more
// is handed on.
SweepWalk walkSweepMatches(WorkerPool& pool, const FindPlan& plan, const PlannedSweep& sweep,
                           const std::vector<search::StartMatch>& matches, FindSink& sink,
                           const std::atomic<bool>& stop);

}  // namespace quorvel::find
