#pragma once

#include <btBulletCollisionCommon.h>

namespace drav {

/// What a ray met when tested against one collider's shape.
enum class RayMeets {
    Hit,     ///< enters the shape within the length: `distance` and `normal` are set
    Miss,    ///< passes it by, or meets it beyond the length
    Inside,  ///< starts inside the shape (counts as no hit)
    Other,   ///< not a box or a sphere: ask the physics library
};

/// Boxes and spheres worked out exactly, in closed form: the general convex ray test of
/// the physics library can report a ray that passes close by a box as meeting it far
/// beyond, and it is the dearer test for the shapes most colliders have. `dir` is unit
/// length; `normal` is in world space.
RayMeets RayAgainst(const btCollisionObject& object, const btVector3& from, const btVector3& dir,
                    float length, float& distance, btVector3& normal);

}  // namespace drav
