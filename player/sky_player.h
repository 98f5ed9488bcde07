#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

/// Keeps the sky object at a fixed height above the player.
class SkyPlayer : public Component {
  public:
    Ref<GameObject> Player;  ///< The player's placement the sky follows in height.

    /// Puts the sky 30 units above the player's local height, keeping its own x and z.
    void Update() override;
};

}  // namespace drav
