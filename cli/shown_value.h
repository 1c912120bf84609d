#pragma once

#include <string>
#include <string_view>

namespace quorvel::cli {

// A value from the command line or a list as an error message shows it:
// every byte outside printable ASCII escaped (\xEF\xBB\xBF for a byte-order
// mark), so the message stays one line of plain text that reads back
// unambiguously, and a long value cut short.
std::string shown(std::string_view value);

}  // namespace quorvel::cli
