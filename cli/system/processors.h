#pragma once

namespace quorvel::cli {

// How many processors this process may run on: those of its affinity mask
// (sched_getaffinity on Linux, GetProcessAffinityMask on Windows), which a
// scheduler such as Slurm or taskset narrows; elsewhere every processor the
// system has. At least 1.
unsigned processorsAvailable();

}  // namespace quorvel::cli
