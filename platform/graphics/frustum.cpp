#include "platform/graphics/frustum.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace drav {

Frustum::Frustum(const glm::mat4& m) {
    // Gribb–Hartmann: each plane is the fourth row of the matrix plus or minus a row.
    glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (glm::vec4& p : planes_) p /= glm::length(glm::vec3(p));
}

bool Frustum::Intersects(Vector3 c, float radius) const {
    for (const glm::vec4& p : planes_)
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
    return true;
}

bool Frustum::IntersectsSwept(Vector3 c, float radius, Vector3 direction, float length) const {
    // The part of the path inside every plane (moved out by the radius), narrowed plane by
    // plane; the sphere meets the view if some part is left.
    float from = 0, to = length;
    for (std::size_t i = 0; i < planes_.size(); ++i) {
        if (i == 4) continue;  // near
        const glm::vec4& p = planes_[i];
        float at = p.x * c.x + p.y * c.y + p.z * c.z + p.w + radius;  // ≥ 0: inside
        float rate = p.x * direction.x + p.y * direction.y + p.z * direction.z;
        if (rate == 0) {
            if (at < 0) return false;
            continue;
        }
        float cross = -at / rate;  // where the path crosses this plane
        if (rate > 0)
            from = std::max(from, cross);
        else
            to = std::min(to, cross);
        if (from > to) return false;
    }
    return true;
}

}  // namespace drav
