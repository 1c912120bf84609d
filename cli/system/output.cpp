#include "cli/system/output.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#include <stdlib.h>
#include <windows.h>
#else
#include <climits>
#include <poll.h>
#include <unistd.h>
#endif

#include <algorithm>

namespace quorvel::cli {

namespace {

Result<void> readerGone() {
    return Failure{Failure::Cause::ReaderGone, std::strerror(EPIPE)};
}

// Before a write to standard output: what tells afterwards why it failed.
void clearWriteError() {
    errno = 0;
#ifdef _WIN32
    _doserrno = 0;
#endif
}

// After a failed write to standard output.
Result<void> writeFailure() {
#ifdef _WIN32
    // Windows' codes for a write to a pipe whose reader has gone: the pipe is
    // being closed (Windows), has no process at its other end (Wine), or has
    // ended. The C library reports the first two as EINVAL.
    if (_doserrno == ERROR_NO_DATA || _doserrno == ERROR_PIPE_NOT_CONNECTED || _doserrno == ERROR_BROKEN_PIPE) {
        return readerGone();
    }
#endif
    if (errno == EPIPE) {
        return readerGone();
    }
    return systemFailure(std::strerror(errno));
}

}  // namespace

void writeText(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

Result<void> writeOutput(const std::string& text) {
    clearWriteError();
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::ferror(stdout) != 0) {
        return writeFailure();
    }
    return {};
}

Result<void> flushOutput() {
    clearWriteError();
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        return writeFailure();
    }
    return {};
}

#ifdef _WIN32

Result<std::size_t> writeOutputOnce(std::string_view text) {
    // _write takes an unsigned count.
    const auto count = static_cast<unsigned>(std::min<std::size_t>(text.size(), std::size_t{1} << 30));
    clearWriteError();
    const int written = _write(1, text.data(), count);
    if (written < 0) {
        return writeFailure().failure();
    }
    return static_cast<std::size_t>(written);
}

void keepRunningWhenOutputCloses() {}

Result<void> checkOutputIsRead() {
    return {};
}

#else

Result<std::size_t> writeOutputOnce(std::string_view text) {
    if (text.empty()) {
        return std::size_t{0};
    }
    while (true) {
        clearWriteError();
        const ssize_t written = write(STDOUT_FILENO, text.data(), std::min<std::size_t>(text.size(), SSIZE_MAX));
        if (written >= 0) {
            return static_cast<std::size_t>(written);
        }
        if (errno != EINTR) {
            return writeFailure().failure();
        }
    }
}

void keepRunningWhenOutputCloses() {
    std::signal(SIGPIPE, SIG_IGN);
}

Result<void> checkOutputIsRead() {
    pollfd standardOutput{STDOUT_FILENO, 0, 0};
    if (poll(&standardOutput, 1, 0) == 1 && (standardOutput.revents & (POLLERR | POLLHUP)) != 0) {
        return readerGone();
    }
    return {};
}

#endif

}  // namespace quorvel::cli
