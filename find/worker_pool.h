#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quorvel::find {

// Threads started once for the whole run that share the items of one job at
// a time: starting threads for each small job costs more than the job when
// there are many (a set of threads for each found password did).
class WorkerPool {
public:
    // `threads` threads; 0 for one per core.
    explicit WorkerPool(unsigned threads = 0);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    std::size_t threadCount() const { return threads_.size(); }

    // Runs work(0) ... work(count - 1) on the pool's threads, each index once,
    // and returns when all are done; meanwhile calls `whileWaiting` on this
    // thread every `interval`, if given.
    void forEach(std::size_t count, const std::function<void(std::size_t)>& work,
                 const std::function<void()>& whileWaiting = {},
                 std::chrono::milliseconds interval = std::chrono::milliseconds(200));

private:
    void serve();

    std::vector<std::thread> threads_;
    std::mutex guard_;
    std::condition_variable jobGiven_;
    std::condition_variable jobDone_;
    const std::function<void(std::size_t)>* work_ = nullptr;
    std::size_t count_ = 0;
    std::atomic<std::size_t> next_{0};
    std::size_t job_ = 0;      // counts the jobs given, so a thread takes each once
    std::size_t working_ = 0;  // threads still at the current job
    bool closing_ = false;
};

}  // namespace quorvel::find
