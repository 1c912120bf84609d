#include "find/worker_pool.h"

#include <algorithm>

namespace quorvel::find {

WorkerPool::WorkerPool(unsigned threads) {
    const unsigned count = threads != 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
    for (unsigned thread = 0; thread < count; ++thread) {
        threads_.emplace_back([this] { serve(); });
    }
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard<std::mutex> lock(guard_);
        closing_ = true;
    }
    jobGiven_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

void WorkerPool::serve() {
    std::size_t jobsTaken = 0;
    std::unique_lock<std::mutex> lock(guard_);
    while (true) {
        jobGiven_.wait(lock, [&] { return closing_ || job_ != jobsTaken; });
        if (closing_) {
            return;
        }
        jobsTaken = job_;
        const std::function<void(std::size_t)>& work = *work_;
        const std::size_t count = count_;
        lock.unlock();
        for (std::size_t index; (index = next_.fetch_add(1)) < count;) {
            work(index);
        }
        lock.lock();
        if (--working_ == 0) {
            jobDone_.notify_all();
        }
    }
}

void WorkerPool::forEach(std::size_t count, const std::function<void(std::size_t)>& work,
                         const std::function<void()>& whileWaiting, std::chrono::milliseconds interval) {
    std::unique_lock<std::mutex> lock(guard_);
    work_ = &work;
    count_ = count;
    next_ = 0;
    working_ = threads_.size();
    ++job_;
    jobGiven_.notify_all();
    while (!jobDone_.wait_for(lock, interval, [&] { return working_ == 0; })) {
        if (whileWaiting) {
            lock.unlock();
            whileWaiting();
            lock.lock();
        }
    }
}

}  // namespace quorvel::find
