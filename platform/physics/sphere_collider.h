#pragma once

#include "platform/physics/collider.h"

namespace drav {

/// A sphere at `center` in local space; scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
  public:
    ShapeField<Vector3> center{this, Vector3()};
    ShapeField<float> radius{this, 0.5f};

    ShapeDesc Describe() const override;
};

}  // namespace drav
