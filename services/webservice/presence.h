#pragma once

#include "services/webservice/user_lists.h"

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace drav::webservice {

/// The user lists of a service that answers alone, in memory only: a list empties itself
/// within one window anyway.
class Presence final : public UserLists {
  public:
    /// `channels` user lists, each forgetting a nickname `window` after it last asked.
    Presence(int channels, Clock::duration window);

    /// Records that `nick` (clean text; empty records nothing) asked at `now` and returns the
    /// channel's user list afterwards: "nick;nick;", in byte order of the nicknames.
    std::string Touch(int channel, const std::string& nick, Clock::time_point now) override;

  private:
    Clock::duration window_;
    std::mutex mutex_;
    std::vector<std::map<std::string, Clock::time_point>> lastSeen_;  // per channel
};

}  // namespace drav::webservice
