/*
 * Draws integers and floats from the seeded engine, unless scripted values are waiting. Both draws
 * ask TakeScripted first, so one queue serves them in call order and a scripted draw leaves the
 * engine's sequence untouched.
 */
#include "platform/math/random_source.h"

namespace drav {

bool RandomSource::TakeScripted(double& out) {
    if (scripted_.empty()) return false;
    out = scripted_.front();
    scripted_.pop_front();
    return true;
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
    double s;
    // A scripted value skips the range check and may lie outside the bounds.
    if (TakeScripted(s)) return static_cast<int>(s);
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<std::int64_t> d(minInclusive, std::int64_t{maxExclusive} - 1);
    return static_cast<int>(d(engine_));
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
    double s;
    if (TakeScripted(s)) return static_cast<float>(s);
    if (maxInclusive <= minInclusive) return minInclusive;
    // Draw on a fine integer lattice so both ends can come up.
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> d(0, kSteps);
    double f = static_cast<double>(d(engine_)) / kSteps;
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * f);
}

}  // namespace drav
