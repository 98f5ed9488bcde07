#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace drav::webservice {

/// Who is in each chat channel: the nicknames that asked for the channel's user list within
/// the last `window`. Kept in memory only: it empties itself within one window anyway.
class Presence {
  public:
    using Clock = std::chrono::steady_clock;

    /// `channels` user lists, each forgetting a nickname `window` after it last asked.
    Presence(int channels, Clock::duration window);

    /// Records that `nick` (clean text; empty records nothing) asked at `now` and returns the
    /// channel's user list afterwards: "nick;nick;", in byte order of the nicknames.
    std::string Touch(int channel, const std::string& nick, Clock::time_point now);

  private:
    Clock::duration window_;
    std::mutex mutex_;
    std::vector<std::map<std::string, Clock::time_point>> lastSeen_;  // per channel
};

}  // namespace drav::webservice
