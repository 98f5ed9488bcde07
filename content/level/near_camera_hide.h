#pragma once

#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace drav::content::level {

/// Hides the player's own body while the view's camera is inside or right against it (the
/// first-person view, a camera pulled in against a wall), and shows it again once the
/// camera is back out: the eye never looks at the inside of its own helmet.
class HideNearCamera final : public Component {
  public:
    Vector3 centre;         ///< the point, in this object's space, the camera is measured from
    float distance = 0.6f;  ///< metres from the centre within which the body is hidden

    void LateUpdate() override;

  private:
    bool hidden_ = false;
};

}  // namespace drav::content::level
