#include "find/run.h"

#include "find/share_search.h"
#include "find/walk_back.h"
#include "search/sweep.h"

namespace quorvel::find {

FindTally runFind(const FindPlan& plan, FindSink& sink, WorkerPool& pool, const RunSettings& settings) {
    FindTally tally;
    tally.found.assign(plan.passwords.count, false);
    tally.shown.assign(plan.passwords.count, false);
    const StopRequest noRequest{false};
    const StopRequest& requested = settings.stop != nullptr ? *settings.stop : noRequest;
    const std::size_t pieceCount = plan.sweeps.size() * PiecesPerShare;
    std::atomic<bool> stop{false};
    for (const PlannedSweep& planned : plan.sweeps) {
        const std::size_t piecesBefore = tally.sweepsDone * PiecesPerShare;
        sink.progress({piecesBefore, pieceCount});
        if (requested) {
            break;
        }
        SweepProgress progress;
        const auto whileSearching = [&] {
            if (!sink.whileSearching({piecesBefore + progress.piecesDone, pieceCount}) || requested) {
                stop = true;
            }
        };
        const SweepPasswords passwords(plan, planned);
        std::vector<search::StartMatch> matches =
            searchShare(pool, search::Sweep(planned.combination, passwords.wanted()), plan.node,
                        passwords.wanted().passwords().count / plan.node.count, stop, progress, whileSearching);
        if (stop) {
            break;
        }
        sortForOutput(matches, passwords);
        if (!walkSweepMatches(pool, plan, planned, matches, sink, requested, tally) || !sink.endSweep()) {
            break;
        }
        ++tally.sweepsDone;
    }
    if (tally.sweepsDone == plan.sweeps.size()) {
        sink.progress({pieceCount, pieceCount});
    }
    return tally;
}

}  // namespace quorvel::find
