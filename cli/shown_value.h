#pragma once

#include <string>
#include <string_view>

namespace quorvel::cli {

// A value from the command line or a list as an error message shows it:
// control characters escaped, so the message stays one line, and a long value
// cut short.
std::string shown(std::string_view value);

}  // namespace quorvel::cli
