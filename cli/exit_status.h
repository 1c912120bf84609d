#pragma once

#include "cli/system/result.h"

namespace quorvel::cli {

// The exit statuses of quorvel-cli: 0 for success, and for a failure what
// caused it.
inline constexpr int ExitFailure = 1;  // the system failed: output, random source, a read
inline constexpr int ExitUsage = 2;    // bad options, a bad password

inline int exitStatusOf(const Failure& failure) {
    return failure.cause == Failure::Cause::BadInput ? ExitUsage : ExitFailure;
}

}  // namespace quorvel::cli
