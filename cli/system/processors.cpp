#include "cli/system/processors.h"

#include <algorithm>
#include <bit>
#include <thread>

#if defined(_WIN32)
#include <windows.h>
#elif defined(__linux__)
#include <sched.h>

#include <memory>
#endif

namespace quorvel::cli {

#if defined(_WIN32)

unsigned processorsAvailable() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) == 0 || process == 0) {
        return std::max(1u, std::thread::hardware_concurrency());
    }
    return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
}

#elif defined(__linux__)

unsigned processorsAvailable() {
    // A mask large enough for the machine: the fixed cpu_set_t holds 1,024
    // processors, and sched_getaffinity fails for a smaller one.
    for (int processors = 1024; processors <= (1 << 20); processors *= 4) {
        const std::size_t size = CPU_ALLOC_SIZE(processors);
        const auto release = [](cpu_set_t* set) { CPU_FREE(set); };
        const std::unique_ptr<cpu_set_t, decltype(release)> mask(CPU_ALLOC(processors), release);
        if (!mask) {
            break;
        }
        CPU_ZERO_S(size, mask.get());
        if (sched_getaffinity(0, size, mask.get()) == 0) {
            return std::max(1, CPU_COUNT_S(size, mask.get()));
        }
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

#else

unsigned processorsAvailable() {
    return std::max(1u, std::thread::hardware_concurrency());
}

#endif

}  // namespace quorvel::cli
