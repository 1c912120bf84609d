#include "cli/kernel_choice.h"

#include "search/kernel_sets.h"

namespace quorvel::cli {

namespace {

std::string setsThatRun() {
    std::string names;
    for (const search::KernelSet set : search::AllKernelSets) {
        if (search::kernelSetRuns(set)) {
            names += (names.empty() ? "" : ", ") + std::string(search::nameOf(set));
        }
    }
    return names;
}

}  // namespace

Result<void> useKernelsNamed(const std::optional<std::string>& value) {
    if (!value || value->empty()) {
        return {};
    }
    const std::string prefix = std::string(KernelsVariable) + "=" + *value + ": ";
    const std::optional<search::KernelSet> set = search::kernelSetNamed(*value);
    if (!set) {
        return badInput(prefix + "no such kernel set (plain, avx2 or avx512); here run " + setsThatRun());
    }
    if (!search::useKernelSet(*set)) {
        return badInput(prefix + "this program or processor cannot run those kernels; here run " + setsThatRun());
    }
    return {};
}

}  // namespace quorvel::cli
