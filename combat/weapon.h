#pragma once

#include "platform/scene/component.h"

namespace drav {

/// The mechanics of one gun: its magazine and its reserve. The level hub reads both
/// counts for the ammunition counter.
class Weapon : public Component {
  public:
    int bulletsLeft = 75;    ///< Reserve rounds outside the magazine.
    int currentBullets = 0;  ///< Rounds in the magazine.
};

}  // namespace drav
