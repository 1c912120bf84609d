#pragma once

#include <string>
#include <vector>

namespace quorvel::cli {

// quorvel-cli --merge: checks that the outputs given are those of every node
// of one split search of the list, each once and whole, and writes what the
// unsplit search writes; otherwise says what is missing, repeated, cut short
// or of another search, and writes nothing. Gives the exit status.
int runMergeCommand(const std::vector<std::string>& arguments);

}  // namespace quorvel::cli
