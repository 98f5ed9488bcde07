#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

/// A volume at one end of the wooden bridge. The player stepping into the entry volume
/// walks on wood, and the squad leaves its formation to wait at `TargetAIFriends`; the
/// exit volume gives back the snow steps and the formation round the player.
class Shagi_derevo : public Component {
  public:
    bool derevo = false;              ///< False on the entry volume, true on the exit volume.
    Ref<GameObject> John;             ///< First squad mate.
    Ref<GameObject> Mike;             ///< Second squad mate.
    Ref<GameObject> Doni;             ///< Third squad mate.
    Ref<GameObject> TargetAIFriends;  ///< Where the squad goes while the player is on the bridge.
    Ref<GameObject> Player;           ///< The "Player" object.

    /// The object named "Player" came in: on or off the bridge, as this volume says.
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace drav
