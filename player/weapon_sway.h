#pragma once

#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace drav {

/// Lets a weapon model lag behind the pointer motion and drift back to its rest place.
class WeaponSway : public Component {
  public:
    float amount = 0;         ///< Sway offset per unit of pointer motion.
    float maxAmount = 0;      ///< Bound of the sway offset on each axis.
    float smootAmount = 0;    ///< Follow rate toward the swayed place, per second.
    Vector3 initialPosition;  ///< The model's local position when it was created.

    /// Remembers the model's rest place.
    void Start() override;
    /// Moves the model toward its rest place shifted against this frame's pointer motion.
    void Update() override;
};

}  // namespace drav
