#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

/// The opening camera shot of a level: after 7 s it reveals the player with the weapon in
/// hand, the squad and the monster spawner, opens the first dialog and removes itself.
class CameraCar : public Component {
  public:
    float timer = 0;               ///< Seconds the shot has run.
    Ref<GameObject> Player;        ///< The player, shown at the end.
    Ref<GameObject> bot_1;         ///< Squad mate, shown at the end.
    Ref<GameObject> bot_2;         ///< Squad mate, shown at the end.
    Ref<GameObject> bot_3;         ///< Squad mate, shown at the end.
    Ref<GameObject> Enemy_create;  ///< Monster spawner, shown at the end.
    Ref<GameObject> UI;            ///< The level hub's object.

    /// Counts the shot's time; past 7 s hands the level to the player.
    void Update() override;
};

}  // namespace drav
