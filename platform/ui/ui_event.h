#pragma once

#include "platform/scene/ref.h"

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace drav {

/// A list of handlers a widget calls (a button's click, a slider's new value). Handlers
/// run in the order they were added; adding or removing handlers while it runs takes
/// effect at the next Invoke.
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener fn) { listeners_.push_back(std::move(fn)); }
    /// Binds a method of a component through a safe handle: nothing happens (and one line
    /// is logged) once the component is gone. With `bound` arguments the method gets
    /// those; otherwise it gets the event's arguments if it takes them.
    template <class T, class M, class... Bound>
    void AddListener(Ref<T> target, M method, Bound... bound) {
        listeners_.push_back([target, method, bound...](Args... args) {
            if constexpr (sizeof...(Bound) > 0) {
                ((void)args, ...);
                target.Call(method, bound...);
            } else if constexpr (std::is_invocable_v<M, T*, Args...>) {
                target.Call(method, args...);
            } else {
                ((void)args, ...);
                target.Call(method);
            }
        });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& l : copy) l(args...);
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace drav
