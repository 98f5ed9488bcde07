#pragma once

#include "platform/scene/component.h"

namespace drav {

/// The price badge of a shop card: removed once its weapon is owned.
class ShopWeapon : public Component {
  public:
    int type_weapon = 0;  ///< The weapon number, 1 to 16.

    /// Every frame: removes the badge once the weapon's ownership key reads 1.
    void Update() override;
};

}  // namespace drav
