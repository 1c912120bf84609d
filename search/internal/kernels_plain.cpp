// The plain kernel set: the kernels' loops as the compiler builds them for
// the program's own target, which for x86-64 is the baseline instruction set
// (SSE2).

#include "search/internal/kernel_sources.h"

namespace quorvel::search::internal::plain {

#include "search/internal/side_by_side.inc"
#include "search/internal/batch_steps_plain.inc"
#include "search/internal/segment_stretches.inc"
#include "search/internal/advanced_kernel.inc"
#include "search/internal/simple_kernel.inc"

const Kernels kernels{KernelSet::Plain, 8, advanced::searchAdvancedSegments, simple::searchSimpleSegments,
                      simple::searchValues, ranksOfStates};

}  // namespace quorvel::search::internal::plain
