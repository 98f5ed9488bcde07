#pragma once

#include "platform/net/net_types.h"

#include <concepts>
#include <cstddef>
#include <string>

namespace drav::net {

/// The values a type may carry in a state stream or a remote call.
template <class T>
concept WireValue = std::same_as<T, std::int32_t> || std::same_as<T, float> ||
    std::same_as<T, bool> || std::same_as<T, std::string> || std::same_as<T, Vec3>;

/// What SerializeState works on: on the owner it collects the values written in order;
/// on other peers it hands back the values received, in the same order.
class StateStream {
  public:
    /// A stream the owner writes.
    static StateStream ForWriting() { return StateStream(true, {}); }
    /// A stream holding received values to read.
    static StateStream ForReading(NetValues values) {
        return StateStream(false, std::move(values));
    }

    /// True on the owner, which writes.
    bool IsWriting() const { return writing_; }
    /// True on the other peers, which read.
    bool IsReading() const { return !writing_; }

    /// Owner: appends `value`. Others: reads the next value into `value`; when none is left
    /// or it is of another kind, `value` stays as it was and the stream is marked failed.
    template <WireValue T>
    void Serialize(T& value) {
        if (writing_) {
            values_.emplace_back(value);
            return;
        }
        if (next_ >= values_.size() || !std::holds_alternative<T>(values_[next_])) {
            failed_ = true;
            ++next_;
            return;
        }
        value = std::get<T>(values_[next_++]);
    }

    /// True once a read found no value or one of another kind.
    bool Failed() const { return failed_; }
    /// Values a reader has not consumed.
    std::size_t Remaining() const { return next_ < values_.size() ? values_.size() - next_ : 0; }
    /// The values written, or received.
    const NetValues& Values() const { return values_; }
    /// Moves the values out (the client sends them).
    NetValues TakeValues() { return std::move(values_); }

  private:
    StateStream(bool writing, NetValues values) : writing_(writing), values_(std::move(values)) {}
    bool writing_;
    NetValues values_;
    std::size_t next_ = 0;
    bool failed_ = false;
};

}  // namespace drav::net
