#pragma once

#include "platform/math/vector3.h"

namespace drav {

/// A rotation. Euler angles are in degrees and applied Z first, then X, then Y
/// (roll, pitch, yaw), which is the order the level's numbers assume.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    /// Rotation of `angle` degrees about `axis` (normalised here).
    static Quaternion AngleAxis(float angle, Vector3 axis);
    /// Rotation from Euler angles in degrees, order Z, X, Y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    /// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
    /// A zero forward gives the identity.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    /// Spherical interpolation, t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

    /// Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    Quaternion normalized() const;

    Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(Vector3 v) const;
    constexpr bool operator==(const Quaternion&) const = default;
};

/// The shortest arc from one rotation to another, its angle worked out once: a keyframed
/// channel samples the same pair of keys many times, and At(t) gives exactly what
/// Quaternion::Slerp(a, b, t) gives, without its inverse cosine.
struct QuaternionArc {
    Quaternion from, to;   ///< `to` on the same side as `from`
    float angle = 0;       ///< radians between them (half the turn)
    float sine = 0;        ///< sin(angle)
    bool straight = true;  ///< close enough to blend in a straight line
    static QuaternionArc Between(Quaternion a, Quaternion b);
    Quaternion At(float t) const;
};

}  // namespace drav
