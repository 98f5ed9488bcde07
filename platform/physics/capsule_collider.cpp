/*
 * Copies the capsule's local centre, radius, height and axis, unscaled, into a shape description.
 */
#include "platform/physics/capsule_collider.h"

namespace drav {

ShapeDesc CapsuleCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Capsule;
    d.center = center;
    d.radius = radius;
    d.height = height;
    d.direction = direction;
    return d;
}

}  // namespace drav
