#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace drav {
class MeshRenderer;
class Weapon;
}  // namespace drav

namespace drav::content {

/// The flash at a weapon's muzzle: shown for a moment each time a round leaves the
/// magazine, turned a different way every shot, hidden otherwise. A gun that no level hub
/// fires (the title page's soldier's) sounds its own `report` with each flash, on the
/// weapon's audio source.
class MuzzleGlow final : public Component {
  public:
    Ref<Weapon> weapon;
    float showFor = 0.05f;  ///< seconds a flash stays
    AudioClipPtr report;    ///< the shot's sound, when no hub plays it

    void Start() override;
    void LateUpdate() override;

  private:
    int lastRounds_ = 0;
    float left_ = 0;
    int shots_ = 0;
};

}  // namespace drav::content
