#pragma once

#include <cstdint>
#include <string>

#include "cli/generate_options.h"

namespace quorvel::cli {

// What quorvel-cli writes of a generation: the passwords of `outputText`
// (OutputText), each on a line of its own, or the desktop program's text as
// it stands and one newline.
std::string generatedText(OutputForm form, const char* outputText, std::int32_t length);

// The passwords of OutputText, each on a line of its own without the separator.
std::string passwordsOnePerLine(const char* outputText, std::int32_t length);

}  // namespace quorvel::cli
