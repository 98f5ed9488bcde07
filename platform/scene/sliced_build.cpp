/*
 * Passes the turn between the caller and one worker thread through `workTurn_`, guarded by `mu_`;
 * each side sleeps on `turn_` until the flag names it.
 */
#include "platform/scene/sliced_build.h"

#include <utility>

namespace drav {

SlicedBuild::SlicedBuild(std::function<void()> work)
    : work_(std::move(work)), thread_([this] { Body(); }) {}

SlicedBuild::~SlicedBuild() {
    try {
        Finish();
    } catch (...) {  // nobody is left to hear of it
    }
    thread_.join();
}

void SlicedBuild::Body() {
    {
        std::unique_lock lock(mu_);
        turn_.wait(lock, [&] { return workTurn_; });
    }
    try {
        work_();
    } catch (...) {
        // Written without the lock: the caller still waits, and the locked hand-over below
        // publishes it.
        failure_ = std::current_exception();
    }
    std::lock_guard lock(mu_);
    done_ = true;
    workTurn_ = false;
    turn_.notify_all();
}

bool SlicedBuild::RunUntil(Clock::time_point deadline) {
    std::unique_lock lock(mu_);
    if (!done_) {
        deadline_ = deadline;
        workTurn_ = true;
        turn_.notify_all();
        turn_.wait(lock, [&] { return !workTurn_; });
    }
    // The exchange clears the failure, so a later call returns true instead of throwing again.
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    return done_;
}

void SlicedBuild::Pause() {
    if (std::this_thread::get_id() != thread_.get_id() || Clock::now() < deadline_) return;
    std::unique_lock lock(mu_);
    workTurn_ = false;
    turn_.notify_all();
    turn_.wait(lock, [&] { return workTurn_; });
}

}  // namespace drav
