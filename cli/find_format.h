#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cli/system/result.h"
#include "find/plan.h"
#include "find/run.h"
#include "find/sink.h"

namespace quorvel::cli {

// The whole format of `quorvel-cli --find`'s output: the lines of the matches
// and of the passwords not found on standard output, and how the output of a
// node of a split search ends; on standard error the progress bar, a failed
// output and the summary; and the reading of those lines again for --merge.

// One line for each of the match's pairs: the password, method, mode, keys,
// case, tick and position, tab-separated.
void appendMatchLines(const find::WalkedMatch& match, std::string& lines);

std::string notFoundLine(std::string_view password);

// A match line read again: none for a line of another form.
struct MatchLine {
    std::string_view password;
    search::SearchCombination combination;
    search::TickPosition pair;
};

std::optional<MatchLine> matchLineOf(std::string_view line);

// The output of a node of a split search (--node K/N, N > 1) ends in lines
// that no match line can take: one for each password found in its share
// whose pairs all lie outside --positions (which no match line names), then
// one without a tab that says the output is whole. A node that ends early
// writes neither, so a merge tells its output from a whole one.

std::string foundOutsideLine(std::string_view password, const find::PositionRange& positions);

// The password of such a line; none for a line of another form.
std::optional<std::string_view> passwordFoundOutside(std::string_view line, const find::PositionRange& positions);

// What the last line of a node's output says.
struct NodeEnding {
    find::FindScope scope;  // the options that narrowed the search, and the node
    std::uint64_t passwords = 0;
    std::uint64_t combinations = 0;
    std::uint64_t matches = 0;  // every (tick, position) pair, as the summary counts them
    std::uint64_t lines = 0;    // match lines
    std::uint64_t foundOutside = 0;
    std::uint64_t search = 0;  // searchFingerprint of the list and the options
    std::uint64_t content = 0;  // the Fingerprint of every byte of the output before this line
};

// "quorvel-cli --find --node K/N [options]: whole; ..." with its counts and
// fingerprints, one line.
std::string nodeEndingLine(const NodeEnding& ending);

// The line read again; none for a line of another form.
std::optional<NodeEnding> nodeEndingOf(std::string_view line);

// The options of the scope that narrow the search, as the command line gives
// them: " --mode simple --case", empty for a search of everything.
std::string narrowingOptions(const find::FindScope& scope);

// Of the list (each password once, in its order) and of the options of the
// search and its number of nodes, so that the outputs of different searches
// cannot be merged.
std::uint64_t searchFingerprint(const find::SortedPasswords& passwords, const find::FindScope& scope);

// "[#######-------------]  35%  12 s left", to be drawn over itself.
std::string progressBar(std::size_t done, std::size_t total, double elapsed);

// What takes the bar away again.
std::string progressBarErased();

// The message for output that cannot be written, one line.
std::string outputFailureLine(const Failure& failure);

// How many passwords were found, with how many pairs, and how far the search
// came, in `seconds`: one line. A run stopped before its end (a failed
// output, a stop asked for, or fewer sweeps done than planned) counts what
// was written.
std::string summaryLine(const find::FindPlan& plan, const find::FindTally& tally, double seconds, bool stopped);

// The summary of a merge of `nodes` outputs: what the unsplit search found.
std::string mergeSummaryLine(const find::FindPlan& plan, std::uint32_t nodes, std::uint64_t found,
                             std::uint64_t matches, std::uint64_t lines);

}  // namespace quorvel::cli
