#pragma once

#include "platform/scene/object.h"

#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace drav {

/// Reports a call made through a null handle: one diagnostic line per call site kind.
void ReportNullRef(const char* typeName);

/// What runs when code reaches through a handle whose target is gone (a programmer
/// error): by default an error line naming the type, then the process stops. Tests may
/// put a handler that throws in its place.
using DeadRefHandler = void (*)(const std::string& typeName);
/// Installs `handler` and returns the one it replaces.
DeadRefHandler SetDeadRefHandler(DeadRefHandler handler);
/// Runs the dead-handle handler for a handle to `type`.
void DeadRefAccess(const std::type_info& type);

/// A safe handle to a game object or a component. It reads as null once its target is
/// destroyed, so components never keep raw pointers to other scene objects.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
    Ref(T& target) : id_(static_cast<const Object&>(target).id()) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.id()) {}

    /// The target, or null when there is none or it was destroyed.
    T* get() const { return static_cast<T*>(CurrentRegistry().Resolve(id_)); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(const T* p) const { return get() == p; }
    ObjectId id() const { return id_; }

    /// Member access for code that knows the target is there. Through a null handle it is
    /// a programmer error that fails loudly, naming the type: use `get()` or `Call` where
    /// the target may be gone.
    T* operator->() const {
        T* p = get();
        if (!p) DeadRefAccess(typeid(T));
        return p;
    }

    /// Calls `method` on the target; through a null handle it does nothing, logs once and
    /// gives a default value.
    template <class M, class... A>
    auto Call(M method, A&&... args) const {
        using R = decltype((std::declval<T*>()->*method)(std::forward<A>(args)...));
        T* p = get();
        if (!p) {
            ReportNullRef(typeid(T).name());
            if constexpr (std::is_void_v<R>)
                return;
            else
                return std::remove_cvref_t<R>{};
        } else {
            return (p->*method)(std::forward<A>(args)...);
        }
    }

  private:
    ObjectId id_;
};

}  // namespace drav
