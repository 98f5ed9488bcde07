#pragma once

#include "platform/scene/object.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace drav {

/// Waits this many seconds of game time (frozen while the time scale is 0).
struct WaitSeconds {
    float seconds;
};
/// Waits until the next frame's routine pass.
struct NextFrame {};
/// Waits until the condition holds; checked once per frame.
struct WaitUntil {
    std::function<bool()> condition;
};

template <class T>
concept Completable = requires(const T& t) {
    { t.isDone() } -> std::convertible_to<bool>;
};

/// A timed routine: a coroutine owned by a component and resumed between frames by the
/// engine. Inside, `co_await WaitSeconds{5}`, `co_await NextFrame{}`, `co_await
/// WaitUntil{...}` or `co_await request` (any shared request with `isDone()`).
class Routine {
  public:
    struct promise_type {
        enum class Wait { None, Seconds, Frame, Until };
        Wait wait = Wait::None;
        float remaining = 0;
        std::function<bool()> until;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Suspend {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Suspend await_transform(WaitSeconds w) {
            wait = Wait::Seconds;
            remaining = w.seconds;
            return {};
        }
        Suspend await_transform(NextFrame) {
            wait = Wait::Frame;
            return {};
        }
        Suspend await_transform(WaitUntil w) {
            wait = Wait::Until;
            until = std::move(w.condition);
            return {};
        }
        template <Completable T>
        Suspend await_transform(const std::shared_ptr<T>& request) {
            wait = Wait::Until;
            until = [request] { return request->isDone(); };
            return {};
        }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    /// Hands the coroutine over to the scheduler.
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

  private:
    std::coroutine_handle<promise_type> handle_;
};

class Component;

/// Runs the routines of every component between Update and LateUpdate.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the routine up to its first wait and keeps it if it has not finished.
    void Start(Component& owner, Routine routine);
    /// Ends every routine of the owner (safe from inside one of them).
    void StopAll(ObjectId owner);
    /// Resumes the routines whose waits are over; `deltaTime` is the scaled frame time.
    void Tick(float deltaTime);
    std::size_t count() const;

  private:
    struct Entry {
        std::coroutine_handle<Routine::promise_type> handle;
        ObjectId owner;
        bool stopped = false;
    };
    bool OwnerRuns(const Entry& e) const;
    void Compact();

    std::vector<Entry> entries_;
    bool running_ = false;
};

}  // namespace drav
