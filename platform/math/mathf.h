/*
 * Small scalar helpers for clamping, blending, rounding and angles in degrees. The angle functions
 * build on one another: Repeat wraps a value, DeltaAngle turns that into the shortest signed turn,
 * and LerpAngle and MoveTowardsAngle add the turn to the starting angle. Their results can
 * therefore lie outside 0 to 360.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace drav::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = INFINITY;

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float Abs(float v) { return std::fabs(v); }
// Zero counts as positive and gives 1.
inline float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }

/// Nearest integer, halves to the even neighbour (2.5 → 2, 3.5 → 4, -2.5 → -2).
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
inline float Round(float v) { return std::nearbyint(v); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

/// Wraps t into [0, length).
inline float Repeat(float t, float length) {
    // For t = -30 and length = 360 the floor is -1, so the result is 330. The clamp catches
    // rounding that lands just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
/// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20; from 350 to 10 it is 20 and
    // stays.
    if (d > 180.0f) d -= 360.0f;
    return d;
}
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    // Within reach the target itself is returned. Otherwise the step goes towards current + d, so
    // 350 towards 10 by 5 gives 355 and not 345.
    if (-maxDelta < d && d < maxDelta) return target;
    return MoveTowards(current, current + d, maxDelta);
}
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger value, about 0.001 at 1000, and has a fixed floor near
    // 1e-6 for values around zero.
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}

}  // namespace drav::Mathf
