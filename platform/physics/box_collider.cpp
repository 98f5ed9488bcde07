/*
 * Copies the box's centre and size, unscaled, into a shape description.
 */
#include "platform/physics/box_collider.h"

namespace drav {

ShapeDesc BoxCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Box;
    d.center = center;
    d.size = size;
    return d;
}

}  // namespace drav
