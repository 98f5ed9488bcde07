#pragma once

#include "platform/physics/collider.h"

namespace drav {

/// A box, `size` across, centred at `center` in the object's local space.
class BoxCollider : public Collider {
  public:
    ShapeField<Vector3> center{this, Vector3()};
    ShapeField<Vector3> size{this, Vector3::one()};

    ShapeDesc Describe() const override;
};

}  // namespace drav
