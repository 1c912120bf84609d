#pragma once

#include <string>
#include <vector>

namespace quorvel::cli {

// quorvel-cli --find: parses the command line, reads the passwords, searches
// every state of each combination on all cores and writes the matches as they
// come; gives the exit status.
int runFindCommand(const std::vector<std::string>& arguments);

}  // namespace quorvel::cli
