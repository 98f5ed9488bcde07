#pragma once

#include "platform/log/type_name.h"
#include "platform/net/net_types.h"
#include "platform/net/state_stream.h"

#include <cstddef>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace drav::net {

/// The argument kinds a receiver takes, in order.
using RpcSignature = std::vector<NetType>;

/// True when the values have exactly the kinds of the signature.
bool MatchesSignature(const RpcSignature& signature, const NetValues& args);
/// "(int, vec3)" for diagnostic lines.
std::string DescribeSignature(const RpcSignature& signature);
/// Logs the diagnostic line for a call that found no receiver of its name.
void LogNoReceiver(ViewId view, std::string_view method, const std::vector<std::string>& classes);
/// Logs the diagnostic line for a call whose argument kinds do not fit the receiver.
void LogWrongArguments(ViewId view, std::string_view className, std::string_view method,
                       const RpcSignature& expected, const NetValues& args);

/// How a receiver parameter type travels. Specialise for other types (say the engine's
/// vector type) with kType, From(const NetValue&) and To(const T&).
template <class T>
struct NetArg;

/// The kind of a wire value type.
template <WireValue T>
constexpr NetType KindOf() {
    if constexpr (std::is_same_v<T, std::int32_t>)
        return NetType::Int;
    else if constexpr (std::is_same_v<T, float>)
        return NetType::Float;
    else if constexpr (std::is_same_v<T, bool>)
        return NetType::Bool;
    else if constexpr (std::is_same_v<T, std::string>)
        return NetType::Text;
    else
        return NetType::Vec3;
}

template <WireValue T>
struct NetArg<T> {
    static constexpr NetType kType = KindOf<T>();                ///< the kind on the wire
    static T From(const NetValue& v) { return std::get<T>(v); }  ///< a received argument
    static NetValue To(const T& v) { return NetValue(v); }       ///< an argument to send
};

/// Packs call arguments: NetArgs(kind, 1, "text", Vec3{...}).
template <class... T>
NetValues NetArgs(const T&... args) {
    NetValues out;
    out.reserve(sizeof...(T));
    [[maybe_unused]] auto add = [&out](const auto& a) {
        using A = std::decay_t<decltype(a)>;
        if constexpr (std::is_convertible_v<const A&, std::string_view> &&
                      !std::is_same_v<A, bool>) {
            out.emplace_back(std::string(std::string_view(a)));
        } else {
            out.push_back(NetArg<A>::To(a));
        }
    };
    (add(args), ...);
    return out;
}

/// The table of remote-call receivers per component class. `Base` is the scene's
/// component base class (polymorphic); each class registers its receivers once, keyed by
/// its type:
///   registry.Register("FIRE_Online", &UIControl::FIRE_Online);
/// A call is then dispatched by method name to the components of the view's object whose
/// own class registered that name.
template <class Base>
class RpcRegistry {
  public:
    /// One component of a view's object, as the scene layer hands it over.
    struct Target {
        Base* component = nullptr;
    };

    /// Registers `receiver` of class C under `method`; its parameter types fix the
    /// argument kinds the call must carry. Registering a name again replaces it.
    template <class C, class... A>
    void Register(std::string method, void (C::*receiver)(A...)) {
        static_assert(std::is_base_of_v<Base, C>, "receivers belong to components");
        Receiver r;
        r.signature = {NetArg<std::decay_t<A>>::kType...};
        r.invoke = [receiver](Base& base, const NetValues& args) {
            Call<C, A...>(static_cast<C&>(base), receiver, args, std::index_sequence_for<A...>{});
        };
        Class& cls = table_[std::type_index(typeid(C))];
        if (cls.name.empty()) cls.name = drav::TypeName<C>();
        cls.receivers[std::move(method)] = std::move(r);
    }

    /// True when class C registered a receiver of that name.
    template <class C>
    bool Has(std::string_view method) const {
        return Find(std::type_index(typeid(C)), method) != nullptr;
    }

    /// Runs `method` on every target whose own class registered it with matching argument
    /// kinds; returns how many ran. An unknown name or wrong kinds are dropped with a
    /// diagnostic line.
    int Dispatch(std::span<const Target> targets, std::string_view method, const NetValues& args,
                 ViewId view) const {
        int ran = 0;
        bool named = false;
        for (const Target& target : targets) {
            if (!target.component) continue;
            const std::type_index type(typeid(*target.component));
            const Receiver* r = Find(type, method);
            if (!r) continue;
            named = true;
            if (!MatchesSignature(r->signature, args)) {
                LogWrongArguments(view, table_.at(type).name, method, r->signature, args);
                continue;
            }
            r->invoke(*target.component, args);
            ++ran;
        }
        if (!named) {
            std::vector<std::string> classes;
            for (const Target& t : targets)
                if (t.component) classes.push_back(drav::DemangledName(typeid(*t.component)));
            LogNoReceiver(view, method, classes);
        }
        return ran;
    }

  private:
    struct Receiver {
        RpcSignature signature;
        std::function<void(Base&, const NetValues&)> invoke;
    };
    struct Class {
        std::string name;  // for diagnostic lines
        std::map<std::string, Receiver, std::less<>> receivers;
    };

    template <class C, class... A, std::size_t... I>
    static void Call(C& self, void (C::*receiver)(A...), const NetValues& args,
                     std::index_sequence<I...>) {
        (self.*receiver)(NetArg<std::decay_t<A>>::From(args[I])...);
    }

    const Receiver* Find(std::type_index type, std::string_view method) const {
        const auto cls = table_.find(type);
        if (cls == table_.end()) return nullptr;
        const auto m = cls->second.receivers.find(method);
        return m == cls->second.receivers.end() ? nullptr : &m->second;
    }

    std::map<std::type_index, Class> table_;
};

}  // namespace drav::net
