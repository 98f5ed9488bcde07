#pragma once

#include <array>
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

    // Clients are spread over shards, each with its own lock, so that the threads serving
    // connections seldom wait for one another.
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::string, Bucket> buckets;
        Clock::time_point nextSweep{};
    };
    static constexpr std::size_t kShards = 32;

    void ForgetFullBuckets(Shard& shard, Clock::time_point now);  // caller holds its mutex

    double rate_;
    double burst_;
    std::array<Shard, kShards> shards_;
};

}  // namespace drav::webservice
