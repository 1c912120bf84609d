#pragma once

namespace quorvel::search::internal {

// Which vector kernels the program holds and whether the processor runs
// them: the instruction sets, and the operating system keeping their
// registers (which the compiler's check asks too).
bool vectorKernelsBuilt();
bool processorHasAvx2();
bool processorHasAvx512();

}  // namespace quorvel::search::internal
