// The AVX-512 kernel set: the kernels' loops built for x86-64 processors with
// AVX-512 F, BW, CD, DQ and VL besides AVX2, BMI1, BMI2 and POPCNT
// (processor_features.h checks them). Only the functions defined between the
// pragmas get those instructions, none of what the headers define: so nothing
// compiled here can stand in for the plain build of a function that another
// file needs.

#include "search/internal/kernel_sources.h"

#if defined(__x86_64__)

#include <immintrin.h>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw,avx512cd,avx512dq,avx512vl,avx2,bmi,bmi2,popcnt"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512cd,avx512dq,avx512vl,avx2,bmi,bmi2,popcnt")
// GCC 12's AVX-512 intrinsics start their results from an undefined vector,
// which it then warns may be used uninitialized (GCC bug 105593).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace quorvel::search::internal::avx512 {

#include "search/internal/side_by_side.inc"
#include "search/internal/batch_steps_avx512.inc"
#include "search/internal/segment_stretches.inc"
#include "search/internal/advanced_kernel.inc"
#include "search/internal/simple_kernel.inc"

const Kernels kernels{KernelSet::Avx512, 3, advanced::searchAdvancedSegments, simple::searchSimpleSegments,
                      simple::searchValues, ranksOfStates};

}  // namespace quorvel::search::internal::avx512

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC diagnostic pop
#pragma GCC pop_options
#endif

#endif
