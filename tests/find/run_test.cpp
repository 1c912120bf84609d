#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/generator.h"
#include "engine/output_text.h"
#include "find/password_list.h"
#include "find/plan.h"
#include "find/run.h"
#include "find/share_search.h"
#include "find/sink.h"
#include "find/sorted_passwords.h"
#include "find/worker_pool.h"
#include "search/search.h"
#include "search/sweep.h"

namespace quorvel::find {
namespace {

// One line for each pair handed on: the password, the sweep's combination,
// the start state, the tick and the position.
std::string lineOf(std::string_view password, const search::SearchCombination& combination,
                   std::uint32_t startState, const search::TickPosition& pair) {
    return std::string(password) + " " + std::to_string(static_cast<int>(combination.method)) + "/" +
           std::to_string(static_cast<int>(combination.variant)) + "/" + std::to_string(combination.length) + " " +
           std::to_string(startState) + " " + std::to_string(pair.tick) + " " + std::to_string(pair.position) + "\n";
}

// Takes whatever the run hands on, and fails where a test asks it to.
class RecordingSink final : public FindSink {
public:
    void appendLines(const WalkedMatch& match, std::string& lines) const override {
        for (const search::TickPosition& pair : match.pairs) {
            lines += lineOf(match.password, match.combination, match.startState, pair);
        }
    }

    std::size_t takeLines(const std::string& lines) override {
        ++linesTaken;
        if (linesTaken == stopAtLines && stop != nullptr) {
            *stop = true;
        }
        if (linesTaken == failAtLines) {
            // Up to the end of the line in the middle, as a write cut short.
            const std::size_t cut = partOfFailingLines ? lines.find('\n', lines.size() / 2) + 1 : 0;
            taken += lines.substr(0, cut);
            return cut;
        }
        taken += lines;
        return lines.size();
    }

    bool endSweep() override { return ++sweepsEnded != failAtSweepEnd; }

    void progress(const FindProgress& progress) override { events.push_back(progress); }

    bool whileSearching(const FindProgress& progress) override {
        whileSearchingEvents.push_back(progress);
        return true;
    }

    std::string taken;
    int linesTaken = 0;
    int sweepsEnded = 0;
    std::vector<FindProgress> events;
    std::vector<FindProgress> whileSearchingEvents;
    int failAtLines = 0;  // the call of takeLines that fails; 0 for none
    bool partOfFailingLines = false;  // that call takes the lines up to the middle one
    int failAtSweepEnd = 0;
    int stopAtLines = 0;  // the call of takeLines that requests a stop
    StopRequest* stop = nullptr;
};

// Passwords of four digits, Simple mode, each made at many start states:
// in a small share of the states some hundred of each, enough for many
// chunks; one of five digits for a sweep of another length; one that fits
// nothing; a repeat.
const std::vector<std::string> Passwords{"0123", "4567", "01234", "8901", "ab?c", "4567"};

FindScope smallScope() {
    FindScope scope;
    scope.methods = {engine::RandomMethod::Lcg, engine::RandomMethod::BitShift};
    scope.modes = {engine::GenerationMode::Simple};
    scope.keySets = {engine::KeySet::NumbersOnly};
    scope.caseOptions = {engine::CaseOption::CaseSensitive, engine::CaseOption::NotCaseSensitive};
    scope.node = {3, 4096};
    return scope;
}

// What the search's own functions find for the plan, one thread, in the order
// of the output (the password's place in the list, then the start state).
struct Expected {
    std::string lines;
    std::uint64_t pairs = 0;
    std::vector<std::size_t> sweepsWithLines;
};

// The plan's passwords in the order of their places.
std::vector<std::string> inPlaceOrder(const FindPlan& plan) {
    std::vector<std::string> passwords;
    forEachInPlaceOrder(plan.passwords, [&](std::uint32_t place, std::string_view password) {
        EXPECT_EQ(place, passwords.size());
        passwords.emplace_back(password);
    });
    return passwords;
}

Expected expectedOf(const FindPlan& plan) {
    Expected expected;
    const std::vector<std::string> listed = inPlaceOrder(plan);
    for (std::size_t at = 0; at < plan.sweeps.size(); ++at) {
        const PlannedSweep& planned = plan.sweeps[at];
        const SweepPasswords passwords(plan, planned);
        const search::PasswordRows& wanted = passwords.wanted().passwords();
        const search::Sweep sweep(planned.combination, passwords.wanted());
        search::SearchResult result;
        const std::uint32_t pieceCount = plan.node.count * PiecesPerShare;
        for (std::uint32_t piece = (plan.node.index - 1) * PiecesPerShare; piece < plan.node.index * PiecesPerShare;
             ++piece) {
            sweep.searchPiece(piece, pieceCount, result);
        }
        const auto placeOf = [&](const search::StartMatch& match) {
            return std::find(listed.begin(), listed.end(), wanted[match.wanted]) - listed.begin();
        };
        std::sort(result.matches.begin(), result.matches.end(),
                  [&](const search::StartMatch& left, const search::StartMatch& right) {
                      return placeOf(left) != placeOf(right) ? placeOf(left) < placeOf(right)
                                                             : left.startState < right.startState;
                  });
        const std::size_t before = expected.lines.size();
        for (const search::StartMatch& match : result.matches) {
            const std::string_view password = wanted[match.wanted];
            const std::vector<search::TickPosition> pairs =
                search::ticksAndPositionsOf(planned.combination, match.startState);
            for (const search::TickPosition& pair : pairs) {
                ++expected.pairs;
                if (pair.position >= plan.positions.first && pair.position <= plan.positions.last) {
                    expected.lines += lineOf(password, planned.combination, match.startState, pair);
                }
            }
        }
        if (expected.lines.size() > before) {
            expected.sweepsWithLines.push_back(at);
        }
    }
    return expected;
}

std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(FindRun, HandsOnWhatTheSearchFindsInOutputOrderWhateverTheThreads) {
    WorkerPool planning;
    const FindPlan plan = planFind(smallScope(), listOf(Passwords), planning);
    ASSERT_EQ(plan.sweeps.size(), 4u);  // both methods, lengths 4 and 5
    const Expected expected = expectedOf(plan);
    ASSERT_GE(expected.sweepsWithLines.size(), 2u);
    ASSERT_GT(lineCount(expected.lines), 1000u);
    const std::vector<std::string> listed = inPlaceOrder(plan);
    for (const unsigned threads : {1u, 3u, 0u}) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        RecordingSink sink;
        WorkerPool pool(threads);
        const FindTally tally = runFind(plan, sink, pool);
        EXPECT_TRUE(sink.taken == expected.lines);  // not printed: thousands of lines
        EXPECT_EQ(lineCount(sink.taken), lineCount(expected.lines));
        EXPECT_EQ(tally.sweepsDone, plan.sweeps.size());
        EXPECT_EQ(tally.pairs, expected.pairs);
        EXPECT_EQ(tally.pairsAtPositions, lineCount(expected.lines));
        EXPECT_EQ(sink.sweepsEnded, 4);
        for (std::size_t place = 0; place < listed.size(); ++place) {
            const std::string& password = listed[place];
            const bool named = expected.lines.starts_with(password + " ") ||
                               expected.lines.find("\n" + password + " ") != std::string::npos;
            EXPECT_EQ(tally.found[place], named) << password;
        }
    }
}

TEST(FindRun, HandsOnThePairsAtThePositionsAndCountsThemAll) {
    WorkerPool pool;
    FindScope scope = smallScope();
    scope.positions = {2, 5};
    const FindPlan plan = planFind(scope, listOf(Passwords), pool);
    const Expected expected = expectedOf(plan);
    const Expected whole = expectedOf(planFind(smallScope(), listOf(Passwords), pool));
    ASSERT_LT(lineCount(expected.lines), lineCount(whole.lines));
    RecordingSink sink;
    const FindTally tally = runFind(plan, sink, pool);
    EXPECT_TRUE(sink.taken == expected.lines);
    EXPECT_EQ(tally.pairs, whole.pairs);
    EXPECT_EQ(tally.pairsAtPositions, lineCount(expected.lines));
}

TEST(FindRun, ProgressReachesTheEnd) {
    WorkerPool pool;
    const FindPlan plan = planFind(smallScope(), listOf(Passwords), pool);
    RecordingSink sink;
    runFind(plan, sink, pool);
    const std::size_t pieceCount = plan.sweeps.size() * PiecesPerShare;
    ASSERT_EQ(sink.events.size(), plan.sweeps.size() + 1);
    for (std::size_t at = 0; at < sink.events.size(); ++at) {
        EXPECT_EQ(sink.events[at].piecesDone, at * PiecesPerShare);
        EXPECT_EQ(sink.events[at].pieceCount, pieceCount);
    }
    for (const FindProgress& progress : sink.whileSearchingEvents) {
        EXPECT_LE(progress.piecesDone, pieceCount);
    }
}

TEST(FindRun, NothingToSearchIsDoneAtOnce) {
    WorkerPool pool;
    RecordingSink sink;
    const FindPlan plan = planFind(smallScope(), listOf({"ab?c", "{}{}"}), pool);
    const FindTally tally = runFind(plan, sink, pool);
    EXPECT_EQ(tally.sweepsDone, 0u);
    EXPECT_EQ(tally.found, (std::vector<bool>{false, false}));
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].piecesDone, 0u);
    EXPECT_EQ(sink.events[0].pieceCount, 0u);
}

// The sink fails at its first lines: nothing more is handed on, no sweep is
// ended, and the tally says the run stopped in the sweep of those lines.
TEST(FindRun, ASinkThatFailsStopsTheRun) {
    WorkerPool pool;
    const FindPlan plan = planFind(smallScope(), listOf(Passwords), pool);
    const Expected expected = expectedOf(plan);
    RecordingSink sink;
    sink.failAtLines = 1;
    const FindTally tally = runFind(plan, sink, pool);
    EXPECT_EQ(sink.linesTaken, 1);
    EXPECT_EQ(sink.taken, "");
    EXPECT_EQ(tally.sweepsDone, expected.sweepsWithLines.front());
    EXPECT_LT(tally.sweepsDone, plan.sweeps.size());
    EXPECT_EQ(sink.sweepsEnded, static_cast<int>(tally.sweepsDone));
    // No progress past the sweep that failed.
    EXPECT_EQ(sink.events.size(), tally.sweepsDone + 1);
}

// A chunk taken in part, as a write cut short: the tally counts the matches
// whose lines were taken whole, and only those.
TEST(FindRun, ASinkThatTakesAChunkInPartCountsOnlyWhatItTook) {
    WorkerPool pool(2);
    const FindPlan plan = planFind(smallScope(), listOf(Passwords), pool);
    const Expected expected = expectedOf(plan);
    const std::vector<std::string> listed = inPlaceOrder(plan);
    for (const int failing : {1, 2, 3}) {
        SCOPED_TRACE("failing call " + std::to_string(failing));
        RecordingSink sink;
        sink.failAtLines = failing;
        sink.partOfFailingLines = true;
        const FindTally tally = runFind(plan, sink, pool);
        ASSERT_EQ(sink.linesTaken, failing);
        ASSERT_TRUE(expected.lines.starts_with(sink.taken));
        ASSERT_LT(sink.taken.size(), expected.lines.size());
        // Simple matches have their 60 pairs at the positions, a line each, in
        // a run; the lines of a match cut short do not count.
        const std::size_t lines = lineCount(sink.taken);
        EXPECT_EQ(tally.pairsAtPositions, lines - lines % engine::MaxQuantity);
        EXPECT_EQ(tally.pairs, tally.pairsAtPositions);
        std::string whole;
        for (std::size_t line = 0, at = 0; line < tally.pairsAtPositions; ++line) {
            const std::size_t end = sink.taken.find('\n', at) + 1;
            whole += sink.taken.substr(at, end - at);
            at = end;
        }
        for (std::size_t place = 0; place < listed.size(); ++place) {
            const std::string& password = listed[place];
            const bool named =
                whole.starts_with(password + " ") || whole.find("\n" + password + " ") != std::string::npos;
            EXPECT_EQ(tally.found[place], named) << password;
            EXPECT_EQ(tally.shown[place], named) << password;
        }
    }
}

// With narrowed positions a start may have no pair there: its password is
// found, but not shown.
TEST(FindRun, TellsPasswordsFoundFromThoseShown) {
    FindScope scope = smallScope();
    scope.modes = {engine::GenerationMode::Advanced};
    scope.keySets = {engine::KeySet::LettersOnly};
    scope.caseOptions = {engine::CaseOption::NotCaseSensitive};
    scope.positions = {60, 60};
    const std::vector<std::string> passwords{"abcd", "wxyz", "abcdefg", "bdfh"};
    WorkerPool pool;
    const FindPlan plan = planFind(scope, listOf(passwords), pool);
    const Expected expected = expectedOf(plan);
    const std::vector<std::string> listed = inPlaceOrder(plan);
    RecordingSink sink;
    const FindTally tally = runFind(plan, sink, pool);
    EXPECT_TRUE(sink.taken == expected.lines);
    std::size_t foundOnly = 0;
    for (std::size_t place = 0; place < listed.size(); ++place) {
        const std::string& password = listed[place];
        const bool named = expected.lines.starts_with(password + " ") ||
                           expected.lines.find("\n" + password + " ") != std::string::npos;
        EXPECT_EQ(tally.shown[place], named) << password;
        EXPECT_TRUE(tally.found[place] || !named) << password;
        foundOnly += tally.found[place] && !named ? 1 : 0;
    }
    EXPECT_GT(foundOnly, 0u);
    EXPECT_LT(foundOnly, listed.size());
}

TEST(FindRun, ASinkThatFailsAtTheEndOfASweepStopsTheRun) {
    WorkerPool pool;
    const FindPlan plan = planFind(smallScope(), listOf(Passwords), pool);
    RecordingSink sink;
    sink.failAtSweepEnd = 2;
    const FindTally tally = runFind(plan, sink, pool);
    EXPECT_EQ(tally.sweepsDone, 1u);
    EXPECT_EQ(sink.sweepsEnded, 2);
    EXPECT_EQ(sink.events.size(), 2u);
}

TEST(FindRun, AStopRequestedBeforeTheRunSearchesNothing) {
    WorkerPool pool;
    const FindPlan plan = planFind(smallScope(), listOf(Passwords), pool);
    StopRequest stop{true};
    RecordingSink sink;
    const FindTally tally = runFind(plan, sink, pool, {&stop});
    EXPECT_EQ(tally.sweepsDone, 0u);
    EXPECT_EQ(tally.pairs, 0u);
    EXPECT_EQ(sink.linesTaken, 0);
    EXPECT_EQ(std::count(tally.found.begin(), tally.found.end(), true), 0);
}

// A stop asked for while the lines are handed on: no more are, and the sweep
// does not count as done.
TEST(FindRun, AStopRequestedDuringTheRunStopsIt) {
    WorkerPool pool(3);
    const FindPlan plan = planFind(smallScope(), listOf(Passwords), pool);
    const Expected expected = expectedOf(plan);
    StopRequest stop{false};
    RecordingSink sink;
    sink.stop = &stop;
    sink.stopAtLines = 1;
    const FindTally tally = runFind(plan, sink, pool, {&stop});
    EXPECT_EQ(sink.linesTaken, 1);
    EXPECT_EQ(tally.sweepsDone, expected.sweepsWithLines.front());
    EXPECT_EQ(sink.sweepsEnded, static_cast<int>(tally.sweepsDone));
}

}  // namespace
}  // namespace quorvel::find
