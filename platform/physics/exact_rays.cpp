/*
 * Tests a ray against a single box or sphere in closed form. RayAgainst picks the test by shape
 * type and answers Other for the rest, which the caller must hand to Bullet. Box and Sphere write
 * distance and normal just before returning Hit, so after another answer both are as the caller
 * left them.
 */
#include "platform/physics/exact_rays.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace drav {

namespace {

RayMeets Box(const btBoxShape& box, const btTransform& pose, const btVector3& from,
             const btVector3& dir, float length, float& distance, btVector3& normal) {
    const btVector3 half = box.getHalfExtentsWithMargin();
    // Into the box's own frame, where it is axis-aligned round the origin.
    const btMatrix3x3& basis = pose.getBasis();
    // A vector on the left of the matrix is multiplied by its transpose, which for a rotation is
    // the inverse. Lengths are kept, so distances found in the box's frame hold in world space.
    const btVector3 o = (from - pose.getOrigin()) * basis;
    const btVector3 d = dir * basis;
    if (std::fabs(o.x()) <= half.x() && std::fabs(o.y()) <= half.y() &&
        std::fabs(o.z()) <= half.z())
        return RayMeets::Inside;
    float enter = 0, leave = length;
    int face = -1;
    float faceSign = 0;
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(d[a]) < 1e-12f) {
            if (std::fabs(o[a]) > half[a]) return RayMeets::Miss;  // parallel, outside the slab
            continue;
        }
        float inv = 1 / d[a];
        float t0 = (-half[a] - o[a]) * inv, t1 = (half[a] - o[a]) * inv;
        float sign = -1;  // entering through the face on the low side
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1;
        }
        // The ray is in the box from its latest slab entry to its earliest exit. From x = -3 along
        // +X with half extent 0.5, t0 is 2.5 and t1 is 3.5: enter becomes 2.5, through the low X
        // face.
        if (t0 > enter) {
            enter = t0;
            face = a;
            faceSign = sign;
        }
        if (t1 < leave) leave = t1;
        if (enter > leave) return RayMeets::Miss;
    }
    if (face < 0) return RayMeets::Miss;  // cannot happen outside the box, kept for safety
    btVector3 local(0, 0, 0);
    local[face] = faceSign;
    distance = enter;
    normal = basis * local;
    return RayMeets::Hit;
}

RayMeets Sphere(const btSphereShape& sphere, const btTransform& pose, const btVector3& from,
                const btVector3& dir, float length, float& distance, btVector3& normal) {
    const float r = sphere.getRadius();
    const btVector3 m = from - pose.getOrigin();
    const float c = m.dot(m) - r * r;
    if (c <= 0) return RayMeets::Inside;
    // Solves t² + 2bt + c = 0. With m = (0, 0, -5), dir +Z and radius 1: c = 24, b = -5, disc = 1,
    // so t = 4.
    const float b = m.dot(dir);
    if (b >= 0) return RayMeets::Miss;  // outside and heading away
    const float disc = b * b - c;
    if (disc < 0) return RayMeets::Miss;
    const float t = -b - std::sqrt(disc);
    if (t > length) return RayMeets::Miss;
    distance = std::max(t, 0.0f);
    normal = (m + dir * distance) / r;
    return RayMeets::Hit;
}

}  // namespace

RayMeets RayAgainst(const btCollisionObject& object, const btVector3& from, const btVector3& dir,
                    float length, float& distance, btVector3& normal) {
    const btCollisionShape* shape = object.getCollisionShape();
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            return Box(*static_cast<const btBoxShape*>(shape), object.getWorldTransform(), from,
                       dir, length, distance, normal);
        case SPHERE_SHAPE_PROXYTYPE:
            return Sphere(*static_cast<const btSphereShape*>(shape), object.getWorldTransform(),
                          from, dir, length, distance, normal);
        default:
            return RayMeets::Other;
    }
}

}  // namespace drav
