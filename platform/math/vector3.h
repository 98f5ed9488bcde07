/*
 * Plain 2D and 3D float vectors, passed by value, with the arithmetic the rest of the code builds
 * on. Binary operators return new vectors and the compound ones are written in terms of them.
 * Helpers that divide by a length first check for a very short one, and then return zero or an
 * input unchanged where a division would give NaN or infinity.
 */
#pragma once

#include <cmath>

namespace drav {

/// A 2D vector in floats: screen positions in pixels, UI sizes, touch deltas.
struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    // Compares components exactly, with no tolerance.
    constexpr bool operator==(const Vector2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        // Vectors no longer than 1e-5 give zero, so a caller can test the result for having no
        // direction.
        return m > 1e-5f ? *this / m : Vector2{};
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float m = v.magnitude();
        // (3, 4) limited to 2.5 has length 5 and becomes (1.5, 2). The test m > 0 keeps a zero
        // vector out of the division even when maxLength is negative.
        return m > maxLength && m > 0 ? v * (maxLength / m) : v;
    }
};

/// A 3D vector in floats. Left-handed world: X right, Y up, Z forward.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    // Lets the scalar stand on the left as well.
    friend constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Saves the square root where lengths are only compared or tested against zero.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    /// Unit vector in the same direction; zero for vectors too short to normalise.
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }
    // One NaN or infinite component is enough to fail; NavGeometry uses this to reject broken
    // shapes.
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        // The order of the arguments sets the sign: up cross forward gives right, forward cross up
        // gives left. Parallel inputs give zero.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        // Multiplies component by component, as a per-axis scale needs.
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    /// Linear interpolation with t clamped to [0, 1].
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    // A t outside [0, 1] extrapolates: from 0 to 10 with t = 1.5 gives 15.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // Returning the target avoids overshoot, and m == 0 also keeps a negative maxDelta from
        // dividing by zero. From the origin to (10, 0, 0) with maxDelta 3 the result is (3, 0, 0).
        if (m <= maxDelta || m == 0) return target;
        return current + d / m * maxDelta;
    }
    /// Unsigned angle in degrees between two directions.
    static float Angle(Vector3 a, Vector3 b) {
        // One square root serves both lengths, so neither input has to be a unit vector.
        float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        if (denom < 1e-15f) return 0;
        float c = Dot(a, b) / denom;
        // Rounding can push the cosine slightly past 1 in size, where acos would give NaN.
        c = c < -1 ? -1 : (c > 1 ? 1 : c);
        return std::acos(c) * 57.29578f;
    }
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 n) {
        float s = n.sqrMagnitude();
        // A zero normal defines no plane, so v comes back unchanged.
        if (s < 1e-15f) return v;
        // Dividing by the squared length lets n have any length: (1, 2, 3) with n = (0, 2, 0) has
        // dot 4 and s 4, which leaves (1, 0, 3).
        return v - n * (Dot(v, n) / s);
    }
};

}  // namespace drav
