#pragma once

#include "platform/scene/component.h"

namespace drav::content::level {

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
