#pragma once

#include "core/level_hub.h"

namespace drav {

/// The handlers both hub classes answer alike, with nothing to tell other peers: the fire
/// button going down and up, the idle pose after the opening shot, the controls given
/// back, a pain cry, the squad command, the radar button and the way back to the start-up
/// scene. UIControl and UIControl_Online take them from here and answer the others each in
/// their own way.
class HubActions : public LevelHub {
  public:
    void fire_nows() override;
    void fire_stop() override;
    void Start_now_anim() override;
    void Cancel() override;
    void PainSound() override;
    void AIComand() override;
    void switchRadar() override;
    void ReGame() override;
};

}  // namespace drav
