/*
 * Describes a sphere to the physics code by its current local centre and radius.
 */
#include "platform/physics/sphere_collider.h"

namespace drav {

ShapeDesc SphereCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Sphere;
    d.center = center;
    d.radius = radius;
    return d;
}

}  // namespace drav
