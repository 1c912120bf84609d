#pragma once

#include <optional>
#include <string>

namespace quorvel::cli {

// The value of the environment variable `name`, or none where it is not set.
std::optional<std::string> environmentValue(const char* name);

}  // namespace quorvel::cli
