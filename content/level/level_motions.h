#pragma once

#include "platform/scene/component.h"

namespace drav::content::level {

/// Swings a door leaf's hinge (its own object) open while the hinge's clip player plays
/// the clip named after the hinge ("DOOR_L", "DOOR_R"): from shut to `openAngle` degrees
/// of yaw over the clip's length, and open it stays.
class DoorSwing : public Component {
  public:
    float openAngle = 100;  ///< yaw of the open leaf, degrees (the sign gives the way it opens)

    void Start() override;
    /// Poses the hinge from the clip's clock, after the clip player advanced.
    void LateUpdate() override;

  private:
    float shutYaw_ = 0;
    float opened_ = 0;  // 0 shut .. 1 open
};

/// Beats a heartbeat picture (its own object) with its animation player: one throb per
/// cycle of the state that plays ("pulse" slow, "Pulse_Attention" quicker, "Pulse_Danger"
/// quickest), as far as the state's length gives the pace.
class HeartbeatThrob : public Component {
  public:
    float swell = 0.18f;  ///< how much bigger the picture is at the top of a beat

    /// Scales the picture from the state's clock, after the animation player advanced.
    void LateUpdate() override;
};

}  // namespace drav::content::level
