#include "services/webservice/rate_limiter.h"

#include <algorithm>

namespace drav::webservice {

namespace {
constexpr auto kSweepInterval = std::chrono::seconds(10);
}

RateLimiter::RateLimiter(double ratePerSecond, double burst)
    : rate_(ratePerSecond), burst_(burst) {}

bool RateLimiter::Allow(const std::string& client, Clock::time_point now) {
    if (rate_ <= 0) return true;
    Shard& shard = shards_[std::hash<std::string>{}(client) % kShards];
    std::lock_guard lock(shard.mutex);
    if (now >= shard.nextSweep) ForgetFullBuckets(shard, now);
    auto [it, added] = shard.buckets.try_emplace(client, Bucket{burst_, now});
    Bucket& b = it->second;
    if (!added) {
        const double earned = std::chrono::duration<double>(now - b.updated).count() * rate_;
        b.tokens = std::min(burst_, b.tokens + std::max(0.0, earned));
        b.updated = std::max(b.updated, now);
    }
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
}

// A bucket that would be full again is the same as no bucket: dropping it keeps the table
// as small as the set of clients seen lately.
void RateLimiter::ForgetFullBuckets(Shard& shard, Clock::time_point now) {
    std::erase_if(shard.buckets, [&](const auto& entry) {
        const double idle = std::chrono::duration<double>(now - entry.second.updated).count();
        return entry.second.tokens + idle * rate_ >= burst_;
    });
    shard.nextSweep = now + kSweepInterval;
}

}  // namespace drav::webservice
