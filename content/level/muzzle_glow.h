#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace drav {
class MeshRenderer;
class Weapon;
}  // namespace drav

namespace drav::content::level {

/// The flash at a weapon's muzzle: shown for a moment each time a round leaves the
/// magazine, turned a different way every shot, hidden otherwise.
class MuzzleGlow final : public Component {
  public:
    Ref<Weapon> weapon;
    float showFor = 0.05f;  ///< seconds a flash stays

    void Start() override;
    void LateUpdate() override;

  private:
    int lastRounds_ = 0;
    float left_ = 0;
    int shots_ = 0;
};

}  // namespace drav::content::level
