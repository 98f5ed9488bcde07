#pragma once

#include "platform/graphics/camera.h"
#include "platform/math/quaternion.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/component.h"

namespace drav {

/// Turns the model of an item's full view with the finger: a touch that begins on the
/// model (a collider tagged "ItemModel" on layer 5) turns it while it moves, and the
/// model springs back to where it was when the finger lifts.
class ModelRotation : public Component {
  public:
    /// The layer of full-view models, the only one the touch ray sees.
    static constexpr int kModelLayer = 5;

    float horizontalSpeed = 2;   ///< Degrees of yaw per pixel of finger travel across.
    float verticalSpeed = 2;     ///< Degrees of pitch per pixel of finger travel up.
    Ray ray;                     ///< The last touch ray.
    RaycastHit hit;              ///< Its hit.
    bool mayRotate = false;      ///< A drag that began on the model is under way.
    Quaternion startQuaternion;  ///< The model's rotation when the drag began.

    /// Per-frame step: starts, follows and ends the drag of the first touch.
    void Update() override;
};

}  // namespace drav
