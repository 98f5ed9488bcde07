#pragma once

#include "platform/physics/collider.h"

namespace drav {

/// A capsule along local axis `direction` (0 X, 1 Y, 2 Z), `height` end to end with its
/// caps. The height scales with that axis of the object's scale, the radius with the
/// larger of the other two.
class CapsuleCollider : public Collider {
  public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ShapeDesc Describe() const override;
};

}  // namespace drav
