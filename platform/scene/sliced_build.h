#pragma once

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace drav {

/// Runs a long piece of work (a scene's builder) a slice at a time, between frames. The
/// work runs on a thread of its own, but only while the thread that asked for the slice
/// waits for it: the two never run at once, so the work may touch the engine as freely as
/// if it ran on the main thread. Inside the work, `Pause()` ends the slice once its
/// deadline has passed; the next `RunUntil` carries on from there.
class SlicedBuild {
  public:
    using Clock = std::chrono::steady_clock;

    explicit SlicedBuild(std::function<void()> work);
    /// Runs what is left of the work to its end before the thread goes.
    ~SlicedBuild();
    SlicedBuild(const SlicedBuild&) = delete;
    SlicedBuild& operator=(const SlicedBuild&) = delete;

    /// Runs the work until it pauses past `deadline` or ends; true once it has ended. An
    /// exception the work threw comes out here, once.
    bool RunUntil(Clock::time_point deadline);
    /// Runs the work to its end.
    void Finish() { RunUntil(Clock::time_point::max()); }
    bool done() const { return done_; }

    /// Called by the work between its steps: hands the thread back to the one waiting
    /// once the slice's deadline has passed. Does nothing outside a running slice's work.
    void Pause();

  private:
    void Body();

    std::function<void()> work_;
    std::mutex mu_;
    std::condition_variable turn_;
    bool workTurn_ = false;  // the work runs; the caller of RunUntil waits
    bool done_ = false;
    Clock::time_point deadline_{};
    std::exception_ptr failure_;
    std::thread thread_;  // last: started once the rest is set up
};

}  // namespace drav
