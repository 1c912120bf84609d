#include "tests/ui/driver/failure.h"

#include <windows.h>

namespace drive {

namespace {

constexpr DWORD PollIntervalMilliseconds = 10;

}  // namespace

void fail(const std::string& what, const std::source_location& where) {
    throw DriverError(std::string(where.file_name()) + ":" + std::to_string(where.line()) + ": " + what);
}

bool pollUntil(const std::function<bool()>& condition, Timeout timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return condition();
        }
        Sleep(PollIntervalMilliseconds);
    }
    return true;
}

void waitUntil(const std::function<bool()>& condition, const std::string& what, Timeout timeout,
               std::source_location where) {
    if (!pollUntil(condition, timeout)) {
        fail("waited " + std::to_string(timeout.count()) + " ms for " + what, where);
    }
}

}  // namespace drive
