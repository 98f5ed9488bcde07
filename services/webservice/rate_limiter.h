#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace drav::webservice {

/// A token bucket per client address: each client may send `burst` requests at once and
/// earns `ratePerSecond` more every second. A rate of 0 lets everything through.
class RateLimiter {
  public:
    using Clock = std::chrono::steady_clock;

    RateLimiter(double ratePerSecond, double burst);

    /// Takes one token from `client`'s bucket at `now`; false when the bucket is empty.
    bool Allow(const std::string& client, Clock::time_point now);

  private:
    struct Bucket {
        double tokens;
        Clock::time_point updated;
    };

    void ForgetFullBuckets(Clock::time_point now);  // caller holds mutex_

    double rate_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    Clock::time_point nextSweep_{};
};

}  // namespace drav::webservice
