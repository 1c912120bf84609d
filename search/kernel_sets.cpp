#include "search/kernel_sets.h"

#include <atomic>

#include "search/internal/processor_features.h"

namespace quorvel::search {

namespace {

KernelSet mostCapableThatRuns() {
    for (const KernelSet set : {KernelSet::Avx512, KernelSet::Avx2}) {
        if (kernelSetRuns(set)) {
            return set;
        }
    }
    return KernelSet::Plain;
}

// The set that useKernelSet chose last, or NoneChosen.
constexpr int NoneChosen = -1;
std::atomic<int> chosenSet{NoneChosen};

}  // namespace

std::string_view nameOf(KernelSet set) {
    switch (set) {
    case KernelSet::Avx2: return "avx2";
    case KernelSet::Avx512: return "avx512";
    case KernelSet::Plain: break;
    }
    return "plain";
}

std::optional<KernelSet> kernelSetNamed(std::string_view name) {
    for (const KernelSet set : AllKernelSets) {
        if (nameOf(set) == name) {
            return set;
        }
    }
    return std::nullopt;
}

bool kernelSetRuns(KernelSet set) {
    switch (set) {
    case KernelSet::Avx2: return internal::vectorKernelsBuilt() && internal::processorHasAvx2();
    case KernelSet::Avx512: return internal::vectorKernelsBuilt() && internal::processorHasAvx512();
    case KernelSet::Plain: break;
    }
    return true;
}

KernelSet kernelSetInUse() {
    const int chosen = chosenSet.load();
    if (chosen != NoneChosen) {
        return static_cast<KernelSet>(chosen);
    }
    static const KernelSet mostCapable = mostCapableThatRuns();
    return mostCapable;
}

bool useKernelSet(KernelSet set) {
    if (!kernelSetRuns(set)) {
        return false;
    }
    chosenSet.store(static_cast<int>(set));
    return true;
}

}  // namespace quorvel::search
