#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "find/plan.h"
#include "find/sink.h"
#include "find/tally.h"
#include "find/worker_pool.h"

namespace quorvel::find {

// A request to stop the run, which the front end may make from anywhere, a
// signal handler too (the flag takes no lock): the search stops within about
// a second, as when the sink fails.
using StopRequest = std::atomic<bool>;
static_assert(StopRequest::is_always_lock_free);

// How a run goes, beside what it searches and the pool it runs on.
struct RunSettings {
    const StopRequest* stop = nullptr;  // none: only the sink stops the run
};

// Searches the plan's sweeps one after the other, each over the node's share
// of its start states on the pool (the one the plan was made on), and
// hands each one's matches to the sink as soon as its search ends: sorted by
// the password's place in the list, then start state, walked back to their
// pairs in chunks on the pool, in order. Stops early when the sink fails or
// a stop is requested; the tally then says how far it came and what of it
// the sink took.
FindTally runFind(const FindPlan& plan, FindSink& sink, WorkerPool& pool, const RunSettings& settings = {});

}  // namespace quorvel::find
