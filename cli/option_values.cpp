#include "cli/option_values.h"

#include <charconv>

#include "cli/shown_value.h"

namespace quorvel::cli {

std::optional<std::uint64_t> wholeNumberIn(std::string_view text, std::uint64_t lowest, std::uint64_t highest) {
    std::uint64_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, number);
    if (text.empty() || fault != std::errc{} || stop != end || number < lowest || number > highest) {
        return std::nullopt;
    }
    return number;
}

Failure invalidValue(std::string_view name, std::string_view value, const std::string& legal) {
    return badInput("invalid value '" + shown(value) + "' for " + std::string(name) + "; legal: " + legal);
}

}  // namespace quorvel::cli
