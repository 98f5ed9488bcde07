#pragma once

#include "platform/graphics/mesh_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace drav::content {

/// Flies the demo camera: a finger (or the mouse) on the left half of the screen walks,
/// one on the right half turns; with no input the view sways slowly over the valley.
/// It keeps the camera `eyeHeight` above the height field of `terrain`.
class DemoCamera final : public Component {
  public:
    float walkSpeed = 6;      ///< metres per second at full stick
    float turnSpeed = 0.25f;  ///< degrees per pixel of finger travel
    float eyeHeight = 1.7f;
    float swayDegrees = 12;  ///< idle sway amplitude
    Ref<MeshRenderer> terrain;

    void Start() override;
    void Update() override;

  private:
    float yaw_ = 0, pitch_ = 0, idle_ = 0;
    int moveFinger_ = -1, lookFinger_ = -1;
    float moveStartX_ = 0, moveStartY_ = 0;
};

}  // namespace drav::content
