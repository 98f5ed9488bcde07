/*
 * Keeps, for each channel, a map from nickname to the time it last asked. One pass under a single
 * mutex records the caller, drops expired entries and builds the list.
 */
#include "services/webservice/presence.h"

#include <stdexcept>

namespace drav::webservice {

Presence::Presence(int channels, Clock::duration window)
    : window_(window), lastSeen_(static_cast<std::size_t>(channels)) {}

std::string Presence::Touch(int channel, const std::string& nick, Clock::time_point now) {
    if (channel < 0 || channel >= static_cast<int>(lastSeen_.size())) {
        throw std::out_of_range("presence: no such channel");
    }
    std::lock_guard lock(mutex_);
    auto& seen = lastSeen_[static_cast<std::size_t>(channel)];
    if (!nick.empty()) seen[nick] = now;
    std::string list;
    for (auto it = seen.begin(); it != seen.end();) {
        // With a 10 s window, a nickname last seen exactly 10 s ago is dropped. erase already
        // returns the next entry, so the loop must not advance again.
        if (now - it->second >= window_) {
            it = seen.erase(it);
            continue;
        }
        list += it->first;
        list += ';';
        ++it;
    }
    return list;
}

}  // namespace drav::webservice
