#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "find/plan.h"
#include "find/sink.h"

namespace quorvel::find {

// A request to stop the run, which the front end may make from anywhere, a
// signal handler too (the flag takes no lock): the search stops within about
// a second, as when the sink fails.
using StopRequest = std::atomic<bool>;
static_assert(StopRequest::is_always_lock_free);

// How a run goes, beside what it searches.
struct RunSettings {
    unsigned threads = 0;               // 0 for one per core
    const StopRequest* stop = nullptr;  // none: only the sink stops the run
};

// What a run has done.
struct FindTally {
    std::vector<bool> found;             // by place in FindPlan::passwords: a start state makes it
    std::uint64_t pairs = 0;             // every (tick, position) pair of the matches walked
    std::uint64_t pairsAtPositions = 0;  // those at the plan's positions, handed to the sink
    std::size_t sweepsDone = 0;          // sweeps searched and handed on whole, from the first
};

// Searches the plan's sweeps one after the other, each over the node's share
// of its start states on a pool of threads started once for the run, and
// hands each one's matches to the sink as soon as its search ends: sorted by
// the password's place in the list, then start state, walked back to their
// pairs in chunks on the pool, in order. Stops early when the sink fails or
// a stop is requested; the tally then says how far it came.
FindTally runFind(const FindPlan& plan, FindSink& sink, const RunSettings& settings = {});

}  // namespace quorvel::find
