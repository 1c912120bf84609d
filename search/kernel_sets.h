#pragma once

#include <optional>
#include <string_view>

namespace quorvel::search {

// The builds of the search's kernels, its inner loops, each for an
// instruction set of the processor: Plain for any processor the program runs
// on, and on x86-64 also Avx2 and Avx512, chosen when the processor has
// those instructions. They find the same matches, in the same order.
enum class KernelSet { Plain, Avx2, Avx512 };

inline constexpr KernelSet AllKernelSets[] = {KernelSet::Plain, KernelSet::Avx2, KernelSet::Avx512};

// "plain", "avx2" or "avx512".
std::string_view nameOf(KernelSet set);
std::optional<KernelSet> kernelSetNamed(std::string_view name);

// Whether the set is built into the program and the processor has its instructions.
bool kernelSetRuns(KernelSet set);

// The set that sweeps made from now on use: the last one that useKernelSet
// chose, or else the most capable one that runs.
KernelSet kernelSetInUse();

// Makes `set` the one in use; false, changing nothing, where it does not run.
// Sweeps already made keep theirs.
bool useKernelSet(KernelSet set);

}  // namespace quorvel::search
