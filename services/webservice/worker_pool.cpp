/*
 * Runs queued jobs on threads started on demand up to a bound. enqueue() queues under mutex_ and
 * may add a thread; each thread loops in Work(), which holds mutex_ except while its job runs.
 * shutdown() sets stopping_, and the threads drain jobs_ before they end.
 */
#include "services/webservice/worker_pool.h"

#include <spdlog/spdlog.h>

#include <system_error>

namespace drav::webservice {

WorkerPool::WorkerPool(std::size_t maxThreads) : maxThreads_(maxThreads) {}

WorkerPool::~WorkerPool() { shutdown(); }

void WorkerPool::enqueue(std::function<void()> fn) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(fn));
        // Compares waiting threads with waiting jobs: with one idle thread, a first queued job
        // starts none, a second does.
        if (!stopping_ && idle_ < jobs_.size() && threads_.size() < maxThreads_) {
            try {
                threads_.emplace_back([this] { Work(); });
            } catch (const std::system_error& e) {
                // Out of threads: the connection waits for one of the running ones.
                spdlog::warn("worker pool: cannot start thread {}: {}", threads_.size() + 1,
                             e.what());
            }
        }
    }
    wake_.notify_one();
}

void WorkerPool::shutdown() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Taken out under the lock but joined outside it, since Work() needs mutex_ to finish. A
        // second call, as from the destructor, finds nothing to join.
        threads.swap(threads_);
    }
    wake_.notify_all();
    for (auto& t : threads) t.join();
}

std::size_t WorkerPool::ThreadCount() {
    std::lock_guard lock(mutex_);
    return threads_.size();
}

void WorkerPool::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        --idle_;
        if (jobs_.empty()) return;  // stopping and nothing left to run
        auto fn = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        fn();
        lock.lock();
    }
}

}  // namespace drav::webservice
