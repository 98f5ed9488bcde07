/*
 * Builds, converts and blends rotations held as quaternions. Euler chains three AngleAxis turns,
 * and eulerAngles recovers the angles from entries of the matching rotation matrix; LookRotation
 * goes from axes through a matrix to a quaternion. Slerp is split in two through QuaternionArc:
 * Between does the work that depends on the pair, and At evaluates one t. RotateTowards measures
 * with Angle and hands Slerp a fraction.
 */
#include "platform/math/quaternion.h"

#include "platform/math/mathf.h"

#include <cmath>

namespace drav {

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    Vector3 n = axis.normalized();
    // A quaternion stores half the turn: 90 degrees about up gives h = 45 degrees and the result
    // (0, 0.7071, 0, 0.7071).
    float h = angle * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    // The rightmost factor acts first. eulerAngles assumes this same order, so the two must change
    // together.
    return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) *
           AngleAxis(ez, Vector3::forward());
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(q×v) + 2q×(q×v)
    Vector3 q{x, y, z};
    // This short form of the rotation holds for unit quaternions.
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    // A quaternion this short has no usable direction, and dividing by its length would blow up.
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

static float WrapDegrees(float a) {
    float r = std::fmod(a, 360.0f);
    // fmod keeps the sign, so -90 becomes 270. A tiny negative value can round up to exactly 360
    // here, which the next line folds to 0.
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    // Rotation matrix entries of R = Ry * Rx * Rz.
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    // In this order m12 is minus the sine of the pitch. Rounding can push it just past 1, where
    // asin would give NaN.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    // Within about a quarter degree of vertical both arguments of each atan2 shrink towards zero,
    // so yaw and roll can no longer be told apart.
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: roll folds into yaw.
        float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
        float m20 = 2 * (q.x * q.z - q.w * q.y);
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg),
            WrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    // normalized() returns an exact zero for a too short vector, so comparing with 0 is enough.
    if (f.sqrMagnitude() == 0) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Up parallel to forward: pick any perpendicular right axis.
        r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::right(), f);
    }
    r = r.normalized();
    // f and r are perpendicular unit vectors, so u already has unit length.
    Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times a component that is known not to be small: w when the
    // trace is positive, otherwise the one with the largest diagonal entry. For the identity
    // matrix the trace is 3, s is 4 and w comes out as 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. Two rotations 90
    // degrees apart give 0.7071, whose arc cosine of 45 degrees is doubled below.
    float d = std::fabs(Dot(a.normalized(), b.normalized()));
    d = Mathf::Min(d, 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return QuaternionArc::Between(a, b).At(t);
}

QuaternionArc QuaternionArc::Between(Quaternion a, Quaternion b) {
    QuaternionArc arc;
    arc.from = a;
    float d = Quaternion::Dot(a, b);
    // Negating b keeps its rotation but puts it on the near side, so the blend takes the shorter
    // way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    arc.to = b;
    // For nearly equal rotations the sine would be a tiny divisor in At, so angle and sine stay
    // unset and At blends linearly.
    arc.straight = d > 0.9995f;
    if (!arc.straight) {
        arc.angle = std::acos(d);
        arc.sine = std::sin(arc.angle);
    }
    return arc;
}

Quaternion QuaternionArc::At(float t) const {
    t = Mathf::Clamp01(t);
    if (straight) return Quaternion::Lerp(from, to, t);
    // The weights are 1 and 0 at t = 0, and 0 and 1 at t = 1, which keeps the turning speed even
    // in between.
    float wa = std::sin((1 - t) * angle) / sine, wb = std::sin(t * angle) / sine;
    return Quaternion{from.x * wa + to.x * wb, from.y * wa + to.y * wb, from.z * wa + to.z * wb,
                      from.w * wa + to.w * wb}
        .normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    // Avoids dividing by zero. Angle reports differences below about 0.16 degrees as 0, so the
    // last small step lands exactly on the target. With 90 degrees to go and a limit of 30, t
    // below is one third.
    if (angle == 0) return to;
    return Slerp(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

}  // namespace drav
