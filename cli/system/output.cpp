#include "cli/system/output.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#else
#include <climits>
#include <poll.h>
#include <unistd.h>
#endif

#include <algorithm>

namespace quorvel::cli {

namespace {

Result<void> systemReason(int error) {
    return systemFailure(std::strerror(error));
}

}  // namespace

void writeText(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

Result<void> writeOutput(const std::string& text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::ferror(stdout) != 0) {
        return systemReason(errno);
    }
    return {};
}

Result<void> flushOutput() {
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        return systemReason(errno);
    }
    return {};
}

#ifdef _WIN32

Result<std::size_t> writeOutputOnce(std::string_view text) {
    // _write takes an unsigned count.
    const auto count = static_cast<unsigned>(std::min<std::size_t>(text.size(), std::size_t{1} << 30));
    const int written = _write(1, text.data(), count);
    if (written < 0) {
        return systemReason(errno).failure();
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
        const ssize_t written = write(STDOUT_FILENO, text.data(), std::min<std::size_t>(text.size(), SSIZE_MAX));
        if (written >= 0) {
            return static_cast<std::size_t>(written);
        }
        if (errno != EINTR) {
            return systemReason(errno).failure();
        }
    }
}

void keepRunningWhenOutputCloses() {
    std::signal(SIGPIPE, SIG_IGN);
}

Result<void> checkOutputIsRead() {
    pollfd standardOutput{STDOUT_FILENO, 0, 0};
    if (poll(&standardOutput, 1, 0) == 1 && (standardOutput.revents & (POLLERR | POLLHUP)) != 0) {
        return systemReason(EPIPE);
    }
    return {};
}

#endif

}  // namespace quorvel::cli
