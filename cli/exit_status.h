#pragma once

#include "cli/system/result.h"

namespace quorvel::cli {

// The exit statuses of quorvel-cli: 0 for success, and for a failure what
// caused it.
inline constexpr int ExitFailure = 1;  // the system failed: output, random source, a read
inline constexpr int ExitUsage = 2;    // bad options, a bad password
// The reader of standard output went away before the help or the passwords
// were written whole: the status a POSIX shell gives a program that SIGPIPE
// ended (128 + 13), which is how quorvel-cli ends there on POSIX systems.
inline constexpr int ExitReaderGone = 141;

inline int exitStatusOf(const Failure& failure) {
    return failure.cause == Failure::Cause::BadInput ? ExitUsage : ExitFailure;
}

}  // namespace quorvel::cli
