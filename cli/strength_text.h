#pragma once

#include <string>

#include "cli/generate_options.h"

namespace quorvel::cli {

// The two lines of --strength for the settings and the source of the values.
std::string strengthText(const GenerateOptions& options);

}  // namespace quorvel::cli
