#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace drav::webservice {

/// The HTTP server's task queue. The server hands each accepted connection to it, and the
/// task holds its thread for as long as the connection is kept alive, so a fixed small pool
/// would leave polling clients queued behind idle connections. This pool starts a new thread
/// whenever no thread is free, up to `maxThreads`; past that, connections wait their turn.
class WorkerPool final : public httplib::TaskQueue {
  public:
    explicit WorkerPool(std::size_t maxThreads);
    ~WorkerPool() override;

    /// Runs `fn` on a free thread, starting one if none is free and the bound allows.
    void enqueue(std::function<void()> fn) override;
    /// Runs what is queued, then joins every thread. Called once by the server as it stops.
    void shutdown() override;

    /// Threads started so far (they stay until shutdown).
    std::size_t ThreadCount();

  private:
    void Work();

    std::size_t maxThreads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
};

}  // namespace drav::webservice
