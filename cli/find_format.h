#pragma once

#include <cstddef>
#include <string>

#include "cli/system/result.h"
#include "find/plan.h"
#include "find/run.h"
#include "find/sink.h"

namespace quorvel::cli {

// The whole format of `quorvel-cli --find`'s output: the lines of the matches
// and of the passwords not found on standard output; on standard error the
// progress bar, a failed output and the summary.

// One line for each of the match's pairs: the password, method, mode, keys,
// case, tick and position, tab-separated.
void appendMatchLines(const find::WalkedMatch& match, std::string& lines);

std::string notFoundLine(const std::string& password);

// "[#######-------------]  35%  12 s left", to be drawn over itself.
std::string progressBar(std::size_t done, std::size_t total, double elapsed);

// What takes the bar away again.
std::string progressBarErased();

// The message for output that cannot be written, one line.
std::string outputFailureLine(const Failure& failure);

// How many passwords were found, with how many pairs, and how far the search
// came, in `seconds`: one line.
std::string summaryLine(const find::FindPlan& plan, const find::FindTally& tally, double seconds);

}  // namespace quorvel::cli
