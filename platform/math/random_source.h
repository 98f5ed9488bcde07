#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>

namespace drav {

/// The one random source of the game. Seedable, and a test can script the values the next
/// draws return: a scripted value is returned as it is (an int draw truncates it).
class RandomSource {
  public:
    explicit RandomSource(std::uint64_t seed = 617) : engine_(seed) {}

    void Seed(std::uint64_t seed) { engine_.seed(seed); }
    /// Queues values for the next draws of any kind, in order.
    void Script(std::initializer_list<double> values) { scripted_.insert(scripted_.end(), values); }
    void ClearScript() { scripted_.clear(); }
    std::size_t scriptedLeft() const { return scripted_.size(); }

    /// An integer in [minInclusive, maxExclusive); `min` when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// A float in [min, max], both ends included.
    float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

  private:
    bool TakeScripted(double& out);

    std::mt19937_64 engine_;
    std::deque<double> scripted_;
};

}  // namespace drav
