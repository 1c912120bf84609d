#include "find/share_search.h"

#include <mutex>

namespace quorvel::find {

std::vector<search::StartMatch> searchShare(WorkerPool& pool, const search::Sweep& sweep, NodeShare node,
                                            std::size_t expectedMatches, const std::atomic<bool>& stop,
                                            SweepProgress& progress, const std::function<void()>& whileWaiting) {
    // Node K's pieces are the K-th run of PiecesPerShare among count * PiecesPerShare,
    // so the shares of all nodes cover every start state once.
    const std::uint32_t pieceCount = node.count * PiecesPerShare;
    const std::uint32_t firstPiece = (node.index - 1) * PiecesPerShare;
    std::mutex guard;
    std::vector<search::StartMatch> matches;
    matches.reserve(expectedMatches);
    pool.forEach(
        PiecesPerShare,
        [&](std::size_t piece) {
            if (stop) {
                return;
            }
            search::SearchResult result;
            sweep.searchPiece(firstPiece + static_cast<std::uint32_t>(piece), pieceCount, result);
            if (!result.matches.empty()) {
                const std::lock_guard<std::mutex> lock(guard);
                matches.insert(matches.end(), result.matches.begin(), result.matches.end());
            }
            ++progress.piecesDone;
        },
        whileWaiting);
    return matches;
}

}  // namespace quorvel::find
