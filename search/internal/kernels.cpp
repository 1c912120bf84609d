#include "search/internal/kernels.h"

namespace quorvel::search::internal {

const Kernels& kernelsOf(KernelSet set) {
#if defined(__x86_64__)
    // Never the instructions of a set that does not run here.
    if (!kernelSetRuns(set)) {
        return plain::kernels;
    }
    switch (set) {
    case KernelSet::Avx2: return avx2::kernels;
    case KernelSet::Avx512: return avx512::kernels;
    case KernelSet::Plain: break;
    }
#else
    static_cast<void>(set);
#endif
    return plain::kernels;
}

const Kernels& kernelsInUse() {
    return kernelsOf(kernelSetInUse());
}

}  // namespace quorvel::search::internal
