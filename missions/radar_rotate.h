#pragma once

#include "platform/scene/component.h"

namespace drav {

/// A radar display element that turns with the sweep: −180 degrees per second about
/// its Z axis.
class RadarRotate : public Component {
  public:
    /// Turns the element by one frame.
    void Update() override;
};

}  // namespace drav
