#pragma once

#include <cstddef>

#include "cli/system/result.h"

namespace quorvel::cli {

// Fills `buffer` with `size` bytes from the operating system's cryptographic
// random source; fails with the system's reason.
Result<void> readSystemRandom(void* buffer, std::size_t size);

}  // namespace quorvel::cli
