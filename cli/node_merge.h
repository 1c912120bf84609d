#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/find_format.h"
#include "cli/system/result.h"
#include "find/plan.h"
#include "find/worker_pool.h"

namespace quorvel::cli {

// The merge of the outputs of the N nodes of a split search into the output
// of the unsplit search: first each output is checked to be whole, then their
// lines are merged in the unsplit search's order. Each node's lines are in
// that order already, and every match, with all of its lines, is one node's:
// so the merge takes each next match from whichever node's next line comes
// first by its sweep, the password's place in the list and its start state,
// which follows from the tick and position.

// One node's output as its first reading found it.
struct NodeOutput {
    std::string path;
    std::optional<NodeEnding> ending;  // its last line, when the output is whole
    std::string problem;               // otherwise why not, one line
};

// Reads the file at `path` through: whole when it ends in a node's last line
// whose counts and fingerprint the lines before it give. A file that cannot
// be read twice (a pipe) is no use to the merge, which reads it again.
NodeOutput checkNodeOutput(const std::string& path);

// What the merge wrote.
struct MergeCounts {
    std::uint64_t found = 0;    // passwords
    std::uint64_t matches = 0;  // every pair, as the nodes' summaries count them
    std::uint64_t lines = 0;    // match lines
};

// Writes the unsplit search's output for `plan` from the whole outputs of
// every node, one each, to standard output: the match lines in its order,
// then the `not found` lines. Fails when an output reads otherwise than it
// did when it was checked, or the output cannot be written.
// The start states that order the lines of one password are worked out on `pool`.
Result<MergeCounts> writeMergedOutput(const find::FindPlan& plan, const std::vector<NodeOutput>& nodes,
                                      find::WorkerPool& pool);

}  // namespace quorvel::cli
