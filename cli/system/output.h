#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/system/result.h"

namespace quorvel::cli {

// Writes a message to a stream, such as standard error, where nothing more can
// be done when it fails.
void writeText(std::FILE* stream, const std::string& text);

// Standard output: each fails with the system's reason, as ReaderGone (with
// the reason "Broken pipe") when it is a pipe whose reader has gone. Windows
// says so with its own codes, which its C library turns into EINVAL.
Result<void> writeOutput(const std::string& text);
Result<void> flushOutput();

// Standard output without the stream's buffer, so that the caller knows what
// has reached the reader: one call of the system, which writes some of `text`
// (at least a byte, unless `text` is empty) or fails with the system's
// reason. Not to be mixed with writeOutput on one run.
Result<std::size_t> writeOutputOnce(std::string_view text);

// A write to a pipe that nobody reads any more fails (EPIPE) instead of
// ending the program, so that a search can stop and say how far it came.
void keepRunningWhenOutputCloses();

// Fails (ReaderGone) when standard output is a pipe whose reader has gone, which a
// search that writes nothing for a while would otherwise notice only at its
// next write. Only where the system tells it cheaply (POSIX); elsewhere the
// next write tells.
Result<void> checkOutputIsRead();

}  // namespace quorvel::cli
