#pragma once

#include <cstdint>
#include <string>

namespace drav::webservice {

/// What the service keeps for good: the like counter and each chat channel's most recent
/// messages. Storage keeps them in one SQLite file; a store shared by several service
/// processes fits behind the same calls. Safe to call from many threads.
class ChatStore {
  public:
    virtual ~ChatStore() = default;
    /// Counts one like and returns the new total, once it is durable.
    virtual std::int64_t AddLike() = 0;
    /// Stores a message (the channel's oldest beyond its history go) and returns the
    /// channel's rows afterwards, once it is durable. `nick` and `text` are clean player text.
    virtual std::string AddMessage(int channel, int avatar, const std::string& nick,
                                   const std::string& text) = 0;
    /// The channel's rows, oldest first: "avatar;nick: text;" per message.
    virtual std::string MessageRows(int channel) const = 0;
};

}  // namespace drav::webservice
