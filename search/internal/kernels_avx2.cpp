// The AVX2 kernel set: the kernels' loops built for x86-64 processors with
// AVX2, BMI1, BMI2 and POPCNT (processor_features.h checks them). Only the
// functions defined between the pragmas get those instructions, none of what
// the headers define: so nothing compiled here can stand in for the plain
// build of a function that another file needs.

#include "search/internal/kernel_sources.h"

#if defined(__x86_64__)

#include <immintrin.h>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,bmi,bmi2,popcnt"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,bmi,bmi2,popcnt")
#endif

namespace quorvel::search::internal::avx2 {

#include "search/internal/side_by_side.inc"
#include "search/internal/batch_steps_avx2.inc"
#include "search/internal/segment_stretches.inc"
#include "search/internal/advanced_kernel.inc"
#include "search/internal/simple_kernel.inc"

const Kernels kernels{KernelSet::Avx2, 3, advanced::searchAdvancedSegments, simple::searchSimpleSegments,
                      simple::searchValues, ranksOfStates};

}  // namespace quorvel::search::internal::avx2

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#endif
