#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace quorvel::engine {

// Runs work(worker, workerCount) once on each of the machine's cores and gives
// what each returned, in the order of the workers. How the work is shared out
// is the caller's: each worker picks its own part from the two numbers.
template <typename Part, typename Work>
std::vector<Part> partsOnEveryCore(Work work) {
    const std::size_t workerCount = std::max(1u, std::thread::hardware_concurrency());
    std::vector<Part> parts(workerCount);
    std::vector<std::thread> workers;
    for (std::size_t worker = 0; worker < workerCount; ++worker) {
        workers.emplace_back([&parts, &work, worker, workerCount] { parts[worker] = work(worker, workerCount); });
    }
    for (std::thread& thread : workers) {
        thread.join();
    }
    return parts;
}

}  // namespace quorvel::engine
