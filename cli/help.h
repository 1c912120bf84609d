#pragma once

#include <string>

namespace quorvel::cli {

// The text of --help: what quorvel-cli does, each option with its help from
// the table of options, the key sets' characters and the exit statuses.
std::string usageText();

std::string versionText();

}  // namespace quorvel::cli
