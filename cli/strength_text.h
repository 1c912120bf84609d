#pragma once

#include <string>

#include "cli/options.h"

namespace quorvel::cli {

// The two lines of --strength for the settings and the source of the values.
std::string strengthText(const CliOptions& options);

}  // namespace quorvel::cli
