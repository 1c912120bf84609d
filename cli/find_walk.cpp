#include "cli/find_walk.h"

#include <algorithm>
#include <string>

namespace {

// At most about this many pairs make one item of work (some 16,000 lines,
// 1 MB of text): a Simple start has 60 pairs, an Advanced one up to about
// 4,000 (some 2,700 with digits only, where the chains branch most).
constexpr std::size_t PairsPerChunk = 16384;
constexpr std::size_t SimplePairs = MaxQuantity;
constexpr std::size_t AdvancedPairs = 4096;

// Items of work a batch holds for each thread: enough that one slow item
// leaves the others little idle time, few enough that a batch's text stays small.
constexpr std::size_t ChunksPerThread = 4;

// Matches per item: as many as PairsPerChunk allows, but fewer where that
// would leave threads without an item.
std::size_t chunkSizeOf(const PlannedSweep& sweep, std::size_t matches, std::size_t threads) {
    const std::size_t pairsPerMatch = isSimpleVariant(sweep.combination.variant) ? SimplePairs : AdvancedPairs;
    const std::size_t evenShare = matches / (threads * ChunksPerThread);
    return std::max<std::size_t>(1, std::min(PairsPerChunk / pairsPerMatch, evenShare));
}

struct ChunkLines {
    std::string text;
    WalkCounts counts;
};

ChunkLines walkChunk(const FindPlan& plan, const PlannedSweep& sweep, const StartMatch* first, const StartMatch* last,
                     PositionRange positions) {
    ChunkLines chunk;
    std::uint32_t lineStartOf = UINT32_MAX;
    std::string lineStart;
    for (const StartMatch* match = first; match != last; ++match) {
        const std::uint32_t listIndex = sweep.passwords[match->wanted];
        if (listIndex != lineStartOf) {
            lineStart = matchLineStart(plan.passwords[listIndex], sweep.combination);
            lineStartOf = listIndex;
        }
        const std::vector<TickPosition> pairs = ticksAndPositionsOf(sweep.combination, match->startState);
        chunk.counts.pairs += pairs.size();
        for (const TickPosition& pair : pairs) {
            if (pair.position >= positions.first && pair.position <= positions.last) {
                chunk.text += lineStart;
                appendTickPosition(chunk.text, pair);
                ++chunk.counts.lines;
            }
        }
    }
    return chunk;
}

}  // namespace

void sortForOutput(std::vector<StartMatch>& matches, const PlannedSweep& sweep) {
    std::sort(matches.begin(), matches.end(), [&](const StartMatch& left, const StartMatch& right) {
        const std::uint32_t leftPlace = sweep.passwords[left.wanted];
        const std::uint32_t rightPlace = sweep.passwords[right.wanted];
        return leftPlace != rightPlace ? leftPlace < rightPlace : left.startState < right.startState;
    });
}

WalkCounts writeSweepMatches(WorkerPool& pool, const FindPlan& plan, const PlannedSweep& sweep,
                             const std::vector<StartMatch>& matches, PositionRange positions, MatchOutput& output) {
    const std::size_t chunkSize = chunkSizeOf(sweep, matches.size(), pool.threadCount());
    const std::size_t chunkCount = (matches.size() + chunkSize - 1) / chunkSize;
    const std::size_t batchSize = pool.threadCount() * ChunksPerThread;
    WalkCounts counts;
    std::vector<ChunkLines> batch(batchSize);
    for (std::size_t firstChunk = 0; firstChunk < chunkCount && !output.failed; firstChunk += batchSize) {
        const std::size_t chunks = std::min(batchSize, chunkCount - firstChunk);
        pool.forEach(chunks, [&](std::size_t at) {
            const std::size_t begin = (firstChunk + at) * chunkSize;
            const std::size_t end = std::min(matches.size(), begin + chunkSize);
            batch[at] = walkChunk(plan, sweep, matches.data() + begin, matches.data() + end, positions);
        });
        for (std::size_t at = 0; at < chunks; ++at) {
            writeMatches(output, batch[at].text);
            counts.pairs += batch[at].counts.pairs;
            counts.lines += batch[at].counts.lines;
            batch[at] = {};
        }
    }
    return counts;
}
