#include "find/walk_back.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>

#include "engine/composer_variants.h"
#include "search/search.h"

namespace quorvel::find {

namespace {

// About this many pairs make one item of work (some 4,000 lines, 250 KB of
// text): a few milliseconds of walking, and the chunks held back small even
// where the mean below comes out low.
constexpr std::size_t PairsPerChunk = 4096;

// Items of work done ahead of the one to be handed on next, for each thread:
// enough that a slow item leaves the others work, few enough that the lines
// held back stay small.
constexpr std::size_t ChunksPerThread = 4;

// The mean number of pairs of a sweep's matches, from a few of them spread
// over the list: a Simple start has 60; an Advanced one from one to
// thousands, which nothing but the walk tells.
std::size_t meanPairsOf(const PlannedSweep& sweep, const std::vector<search::StartMatch>& matches) {
    constexpr std::size_t Sample = 256;
    if (engine::isSimpleVariant(sweep.combination.variant)) {
        return engine::MaxQuantity;
    }
    std::size_t pairs = 0;
    const std::size_t sampled = std::min(Sample, matches.size());
    for (std::size_t at = 0; at < sampled; ++at) {
        pairs +=
            search::ticksAndPositionsOf(sweep.combination, matches[at * matches.size() / sampled].startState).size();
    }
    return std::max<std::size_t>(1, pairs / sampled);
}

// Matches per item: about PairsPerChunk pairs, but fewer where that would
// leave threads without an item (then no sample is walked).
std::size_t chunkSizeOf(const PlannedSweep& sweep, const std::vector<search::StartMatch>& matches,
                        std::size_t threads) {
    const std::size_t evenShare = matches.size() / (threads * ChunksPerThread);
    return evenShare <= 1 ? 1 : std::min(std::max<std::size_t>(1, PairsPerChunk / meanPairsOf(sweep, matches)), evenShare);
}

// Where a match's lines end in its chunk's text, and what it counts.
struct WalkedLines {
    std::uint32_t place;  // of its password in FindPlan::passwords
    std::uint32_t pairs;
    std::uint32_t pairsAtPositions;
    std::size_t end;
};

struct ChunkLines {
    std::string text;
    std::vector<WalkedLines> matches;
};

// The pairs of `pairs` (in order of position) at positions first to last.
std::span<const search::TickPosition> pairsAt(const std::vector<search::TickPosition>& pairs,
                                              PositionRange positions) {
    const auto begin = std::find_if(pairs.begin(), pairs.end(),
                                    [&](const search::TickPosition& pair) { return pair.position >= positions.first; });
    const auto end = std::find_if(begin, pairs.end(),
                                  [&](const search::TickPosition& pair) { return pair.position > positions.last; });
    return {begin, end};
}

ChunkLines walkChunk(const FindPlan& plan, const PlannedSweep& sweep, const search::StartMatch* first,
                     const search::StartMatch* last, const FindSink& sink) {
    ChunkLines chunk;
    chunk.matches.reserve(static_cast<std::size_t>(last - first));
    for (const search::StartMatch* match = first; match != last; ++match) {
        const std::vector<search::TickPosition> pairs =
            search::ticksAndPositionsOf(sweep.combination, match->startState);
        const std::span<const search::TickPosition> kept = pairsAt(pairs, plan.positions);
        const std::uint32_t place = match->wanted;
        const std::string password = search::passwordFrom(sweep.combination, match->startState);
        sink.appendLines({password, sweep.combination, match->startState, kept}, chunk.text);
        chunk.matches.push_back({place, static_cast<std::uint32_t>(pairs.size()),
                                 static_cast<std::uint32_t>(kept.size()), chunk.text.size()});
    }
    return chunk;
}

// Counts the matches of a chunk whose lines lie within the first `taken`
// bytes of its text; a match without lines after a chunk cut short is not
// counted, since nothing tells that the reader got to it.
void countTaken(const ChunkLines& chunk, std::size_t taken, FindTally& tally) {
    std::size_t begin = 0;
    for (const WalkedLines& match : chunk.matches) {
        if (taken < chunk.text.size() && (match.end > taken || begin == taken)) {
            return;
        }
        tally.found[match.place] = true;
        if (match.pairsAtPositions > 0) {
            tally.shown[match.place] = true;
        }
        tally.pairs += match.pairs;
        tally.pairsAtPositions += match.pairsAtPositions;
        begin = match.end;
    }
}

// The lines of the chunks walked so far, kept until every chunk before them
// is handed on: whichever thread finishes the next chunk to be handed on
// hands it on, and those after it that are done.
struct ChunksInOrder {
    std::mutex guard;
    std::condition_variable room;  // a chunk was handed on, or the walk stops
    std::size_t waiting = 0;       // threads too far ahead, waiting for room
    std::vector<ChunkLines> done;  // by chunk number modulo their count
    std::vector<bool> isDone;
    std::size_t nextToHandOn = 0;
    bool refused = false;  // the sink took a chunk short
};

}  // namespace

void sortForOutput(std::vector<search::StartMatch>& matches, const SweepPasswords& passwords) {
    for (search::StartMatch& match : matches) {
        match.wanted = passwords.placeOf(match.wanted);
    }
    std::sort(matches.begin(), matches.end(), [](const search::StartMatch& left, const search::StartMatch& right) {
        return left.wanted != right.wanted ? left.wanted < right.wanted : left.startState < right.startState;
    });
}

bool walkSweepMatches(WorkerPool& pool, const FindPlan& plan, const PlannedSweep& sweep,
                      const std::vector<search::StartMatch>& matches, FindSink& sink, const std::atomic<bool>& stop,
                      FindTally& tally) {
    const std::size_t chunkSize = chunkSizeOf(sweep, matches, pool.threadCount());
    const std::size_t chunkCount = (matches.size() + chunkSize - 1) / chunkSize;
    const std::size_t ahead = pool.threadCount() * ChunksPerThread;
    ChunksInOrder chunks;
    chunks.done.resize(ahead);
    chunks.isDone.resize(ahead);
    const auto halted = [&] { return chunks.refused || stop; };
    pool.forEach(
        chunkCount,
        [&](std::size_t chunk) {
            {
                std::unique_lock<std::mutex> lock(chunks.guard);
                ++chunks.waiting;
                chunks.room.wait(lock, [&] { return chunk < chunks.nextToHandOn + ahead || halted(); });
                --chunks.waiting;
                if (halted()) {
                    return;
                }
            }
            const std::size_t begin = chunk * chunkSize;
            const std::size_t end = std::min(matches.size(), begin + chunkSize);
            ChunkLines lines = walkChunk(plan, sweep, matches.data() + begin, matches.data() + end, sink);
            const std::lock_guard<std::mutex> lock(chunks.guard);
            chunks.done[chunk % ahead] = std::move(lines);
            chunks.isDone[chunk % ahead] = true;
            while (chunks.isDone[chunks.nextToHandOn % ahead]) {
                const std::size_t slot = chunks.nextToHandOn % ahead;
                const ChunkLines& next = chunks.done[slot];
                if (!halted()) {
                    const std::size_t taken = next.text.empty() ? 0 : sink.takeLines(next.text);
                    countTaken(next, taken, tally);
                    chunks.refused = taken < next.text.size();
                }
                chunks.done[slot] = {};
                chunks.isDone[slot] = false;
                ++chunks.nextToHandOn;
            }
            if (chunks.waiting > 0) {
                chunks.room.notify_all();
            }
        },
        [&] {
            // A stop asked for from outside wakes the threads that wait for room.
            if (stop) {
                const std::lock_guard<std::mutex> lock(chunks.guard);
                chunks.room.notify_all();
            }
        });
    return !halted() && chunks.nextToHandOn == chunkCount;
}

}  // namespace quorvel::find
