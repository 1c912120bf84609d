#pragma once

#include <string>
#include <vector>

namespace quorvel::cli {

// quorvel-cli without --find: makes passwords, or shows their strength, the
// help or the version; gives the exit status.
int runGenerateCommand(const std::vector<std::string>& arguments);

}  // namespace quorvel::cli
