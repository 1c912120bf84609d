#include "cli/system/output.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#ifndef _WIN32
#include <poll.h>
#include <unistd.h>
#endif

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

void keepRunningWhenOutputCloses() {}

Result<void> checkOutputIsRead() {
    return {};
}

#else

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
