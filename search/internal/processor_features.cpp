#include "search/internal/processor_features.h"

namespace quorvel::search::internal {

// The vector kernels are built for x86-64 by GCC and clang (kernels_avx2.cpp,
// kernels_avx512.cpp); any other build has the plain ones only.
#if defined(__x86_64__)

bool vectorKernelsBuilt() {
    return true;
}

// The instructions that the targets of kernels_avx2.cpp and
// kernels_avx512.cpp name.
bool processorHasAvx2() {
    // Needed where this runs before the program's constructors have.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
           __builtin_cpu_supports("popcnt");
}

bool processorHasAvx512() {
    return processorHasAvx2() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512cd") && __builtin_cpu_supports("avx512dq") &&
           __builtin_cpu_supports("avx512vl");
}

#else

bool vectorKernelsBuilt() {
    return false;
}

bool processorHasAvx2() {
    return false;
}

bool processorHasAvx512() {
    return false;
}

#endif

}  // namespace quorvel::search::internal
