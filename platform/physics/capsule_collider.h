#pragma once

#include "platform/physics/collider.h"

namespace drav {

/// A capsule along local axis `direction` (0 X, 1 Y, 2 Z), `height` end to end with its
/// caps. The height scales with that axis of the object's scale, the radius with the
/// larger of the other two.
class CapsuleCollider : public Collider {
  public:
    ShapeField<Vector3> center{this, Vector3()};
    ShapeField<float> radius{this, 0.5f};
    ShapeField<float> height{this, 2.0f};
    ShapeField<int> direction{this, 1};

    ShapeDesc Describe() const override;
};

}  // namespace drav
