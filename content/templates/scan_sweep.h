#pragma once

#include "platform/scene/component.h"

namespace drav::content {

/// The squad mate's scanning pivot: while the pivot's clip player plays its default clip
/// the pivot swings its yaw back and forth, carrying the eye point and its vision ray
/// across the mate's field of view. A stopped clip leaves the pivot as the mate put it.
class ScanSweep : public Component {
  public:
    float amplitude = 50;  ///< degrees to either side of straight ahead
    float period = 6;      ///< seconds for one full swing there and back

    /// Poses the pivot from the clip's clock, after the clip player advanced.
    void LateUpdate() override;
};

}  // namespace drav::content
