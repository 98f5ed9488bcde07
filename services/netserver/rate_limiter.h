#pragma once

#include <chrono>

namespace drav::netserver {

/// A token bucket: `rate` tokens per second refill up to `burst`.
class TokenBucket {
  public:
    using Clock = std::chrono::steady_clock;

    TokenBucket(double rate, double burst, Clock::time_point now);
    /// Takes `amount` tokens if available; false (and nothing taken) otherwise.
    bool Take(double amount, Clock::time_point now);

  private:
    double rate_;
    double burst_;
    double tokens_;
    Clock::time_point last_;
};

}  // namespace drav::netserver
