#pragma once

#include "platform/scene/component.h"

namespace drav {

/// A dead soldier of the menu scenery, lying in one of three poses.
class drav_soilder_menu : public Component {
  public:
    int anim = 0;  ///< The pose: 1 "Die_wait", 2 "Die_wait_2", 3 "Die_wait_3".

    /// Plays the pose on the soldier's animation player.
    void Start() override;
};

}  // namespace drav
