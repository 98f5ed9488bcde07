#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

#include <string>

namespace drav {

class LevelHub;

/// A pickup of the level (an ammunition or coin box dropped by a dead monster or placed
/// in the scene): while the player stands within 5 of it, it hands its code and its name
/// to the hub's take action, which grants it and removes it; a few steps farther out it
/// clears the hub's pending code again. Unless `NoDestroy`, it expires after 30 s.
class AddAmmo : public Component {
  public:
    int type_ammo = 1;          ///< The code handed to the take action: 1 ammunition, 100 coins.
    Ref<GameObject> UIControl;  ///< The hub's object "UI", found at start unless set.
    Ref<GameObject> Player;     ///< The player's object "Player", found at start unless set.
    bool NoDestroy = false;     ///< The pickup does not expire.

    /// Finds the hub and the player unless the scene set them; schedules the expiry
    /// unless `NoDestroy`.
    void Start() override;
    /// Within reach: the hub's take action; just outside it: the pending code is cleared.
    void Update() override;

    /// The reach rule of `pickup` at distance `distance` from a player, against the hub
    /// object `ui` (either hub class).
    static void OfferTo(GameObject& ui, int code, GameObject& pickup, float distance);

  private:
    /// The reach rule against the hub.
    static void Offer(LevelHub& hub, int code, GameObject& pickup, float distance);
};

}  // namespace drav
