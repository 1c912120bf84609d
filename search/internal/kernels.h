#pragma once

#include "search/internal/advanced_kernel.h"
#include "search/internal/fraction_ranks.h"
#include "search/internal/simple_kernel.h"
#include "search/kernel_sets.h"

namespace quorvel::search::internal {

// The search's inner loops as one kernel set builds them (kernel_sets.h):
// the same sources compiled once for each instruction set
// (kernels_plain.cpp, kernels_avx2.cpp, kernels_avx512.cpp), each in a
// namespace of its own, so that no function of one set can stand in for
// another's. What each does, advanced_kernel.h, simple_kernel.h and
// fraction_ranks.h say.
struct Kernels {
    KernelSet set;
    SearchAdvancedSegments* searchAdvancedSegments;
    SearchSimpleSegments* searchSimpleSegments;
    SearchValues* searchValues;
    RanksOfStates* ranksOfStates;
};

// The kernels of a set that runs (kernelSetRuns); the plain ones for a set
// that does not.
const Kernels& kernelsOf(KernelSet set);

// Those of kernelSetInUse().
const Kernels& kernelsInUse();

namespace plain {
extern const Kernels kernels;
}
namespace avx2 {
extern const Kernels kernels;
}
namespace avx512 {
extern const Kernels kernels;
}

}  // namespace quorvel::search::internal
