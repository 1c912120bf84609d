#include "cli/system/tick.h"

#ifdef _WIN32
#include <windows.h>

namespace quorvel::cli {

std::uint32_t readSystemTickCount() {
    return GetTickCount();
}

}  // namespace quorvel::cli

#else
#include <time.h>

namespace quorvel::cli {

// Wine's GetTickCount follows this clock too.
std::uint32_t readSystemTickCount() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const auto milliseconds = static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(milliseconds);
}

}  // namespace quorvel::cli

#endif
