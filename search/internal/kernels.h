#pragma once

#include <cstddef>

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
    // How many times as much an Advanced character costs for a walk of the
    // list as for every start of a stretch (depth_tuning.h): for the plain
    // set some 17 ns against 2 ns on one core, for the vector sets, whose
    // walks search 32 or 64 draws at once, about three times (on the machine
    // of docs/performance.md, for lists of 1 to 10,000 passwords).
    std::size_t walkCharacterCost;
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
