#pragma once

#include "platform/physics/collider.h"

namespace drav {

/// A box, `size` across, centred at `center` in the object's local space.
class BoxCollider : public Collider {
  public:
    Vector3 center;
    Vector3 size = Vector3::one();

    ShapeDesc Describe() const override;
};

}  // namespace drav
