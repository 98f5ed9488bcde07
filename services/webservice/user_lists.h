#pragma once

#include <chrono>
#include <string>

namespace drav::webservice {

/// Who is in each chat channel: the nicknames that asked for the channel's user list within
/// the service's user window. Kept in the process (Presence) when one service answers alone,
/// or in the shared database when several answer the same lobby. Safe to call from many
/// threads.
class UserLists {
  public:
    using Clock = std::chrono::steady_clock;

    virtual ~UserLists() = default;
    /// Records that `nick` (clean text; empty records nothing) asked at `now` and returns the
    /// channel's user list afterwards: "nick;nick;", in byte order of the nicknames. A list
    /// shared between processes keeps its own clock and does not read `now`.
    virtual std::string Touch(int channel, const std::string& nick, Clock::time_point now) = 0;
};

}  // namespace drav::webservice
