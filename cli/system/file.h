#pragma once

#include <cstddef>
#include <string>

#include "cli/system/result.h"

namespace quorvel::cli {

// The first `mostBytes` bytes of the file at `path` (all of a smaller one);
// fails with the system's reason.
Result<std::string> readFile(const std::string& path, std::size_t mostBytes);

}  // namespace quorvel::cli
