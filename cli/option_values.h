#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cli/system/result.h"

namespace quorvel::cli {

// A whole number from `lowest` to `highest`, the whole of `text` in decimal
// digits; none for anything else. The one reader of numbers on the command line.
std::optional<std::uint64_t> wholeNumberIn(std::string_view text, std::uint64_t lowest, std::uint64_t highest);

// The message for a value that the option `name` does not take.
Failure invalidValue(std::string_view name, std::string_view value, const std::string& legal);

}  // namespace quorvel::cli
