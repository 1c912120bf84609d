#pragma once

#include <optional>
#include <string>

#include "cli/system/result.h"

namespace quorvel::cli {

// The environment variable that makes --find's sweeps use one kernel set
// (search/kernel_sets.h) instead of the most capable one that runs: "plain",
// "avx2" or "avx512". For tests and measurements; every set finds the same.
inline constexpr const char* KernelsVariable = "QUORVEL_KERNELS";

// Uses the set that the variable's value names; nothing where it is not set
// or empty. A name of no set, or of one that does not run here, is bad input,
// and the message names the sets that do.
Result<void> useKernelsNamed(const std::optional<std::string>& value);

}  // namespace quorvel::cli
