/*
 * Limits a flow without a timer: each Take first credits the time elapsed since the last one, then
 * spends.
 */
#include "services/netserver/rate_limiter.h"

#include <algorithm>

namespace drav::netserver {

TokenBucket::TokenBucket(double rate, double burst, Clock::time_point now)
    : rate_(rate), burst_(burst), tokens_(burst), last_(now) {}

bool TokenBucket::Take(double amount, Clock::time_point now) {
    const double elapsed = std::chrono::duration<double>(now - last_).count();
    if (elapsed > 0) {
        // At rate 2 and burst 8, an empty bucket holds 1 after 0.5 s and 8 from 4 s on.
        tokens_ = std::min(burst_, tokens_ + elapsed * rate_);
        last_ = now;
    }
    if (tokens_ < amount) return false;
    tokens_ -= amount;
    return true;
}

}  // namespace drav::netserver
