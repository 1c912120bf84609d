#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "find/plan.h"
#include "find/sink.h"
#include "find/tally.h"
#include "find/worker_pool.h"
#include "search/types.h"

namespace quorvel::find {

// The matches of one sweep, walked back to their (tick, position) pairs and
// handed to the sink in chunks, in order.

// Puts a sweep's matches in the order of the output: by the password's
// place in the list, then by start state. Each match then names its password
// by that place (`wanted` holds it): the walk composes the password from the
// start state, so the place is all the rest of the run asks for.
void sortForOutput(std::vector<search::StartMatch>& matches, const SweepPasswords& passwords);

// Walks `matches` (in output order, each named by its place) back on all of the pool's threads a
// chunk at a time; the sink makes each chunk's lines on the thread that
// walked it and takes the chunks in order. Each match whose lines the sink
// took whole is counted in `tally`. Stops once the sink takes a chunk short
// or `stop` is set: chunks not yet begun are skipped and nothing more is
// handed on. True when every chunk was taken whole.
bool walkSweepMatches(WorkerPool& pool, const FindPlan& plan, const PlannedSweep& sweep,
                      const std::vector<search::StartMatch>& matches, FindSink& sink, const std::atomic<bool>& stop,
                      FindTally& tally);

}  // namespace quorvel::find
