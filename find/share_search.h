#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "find/plan.h"
#include "find/worker_pool.h"
#include "search/sweep.h"
#include "search/types.h"

namespace quorvel::find {

// Each node's share of a sweep is cut into this many pieces, handed to the
// pool's threads in turn: enough that the last ones keep every core busy.
inline constexpr std::uint32_t PiecesPerShare = 1024;

// How far the search of one sweep has come, for the progress; read on the
// waiting thread while the pool works.
struct SweepProgress {
    std::atomic<std::size_t> piecesDone{0};
};

// Searches the node's share of the sweep's start states on the pool. Pieces
// not yet begun are skipped once `stop` is set, so the matches are then
// only part of them. `whileWaiting` as WorkerPool::forEach. Room for
// `expectedMatches` is made first, so that the matches of a long list are not
// copied as they grow (room not filled takes no memory).
std::vector<search::StartMatch> searchShare(WorkerPool& pool, const search::Sweep& sweep, NodeShare node,
                                            std::size_t expectedMatches, const std::atomic<bool>& stop,
                                            SweepProgress& progress,
                                            const std::function<void()>& whileWaiting = {});

}  // namespace quorvel::find
