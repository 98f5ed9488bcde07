#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

/// A monster's blow at the player: armed by the monster's behaviour when it comes into
/// striking range, it lands after a wind-up of 0.7 s, knocks the player back, hurts, and
/// runs the player's death when the health ends below 0.
class MonsterAttack : public Component {
  public:
    bool now_attack = false;    ///< A strike is under way and lands after the wind-up.
    float time_attack = 0;      ///< Wind-up so far, seconds; kept when a strike is called off.
    Ref<GameObject> UIControl;  ///< The level hub's object "UI", found at creation.
    Ref<GameObject> Pain;       ///< "UI/Pain", the red overlay with its animation player.
    Ref<GameObject> Player;     ///< "Player", found at creation.
    float leastHurt = 1;        ///< Least health a blow takes.
    float mostHurt = 30;        ///< Most health a blow takes.

    /// Creation: finds "UI", "UI/Pain" and "Player".
    void Start() override;
    /// The wind-up: past 0.7 s the blow lands and the overlay plays "Pain_Now".
    void Update() override;

    /// Lands one blow: knock-back, pain cry and flinch while the player lives, the health
    /// loss of `leastHurt` to `mostHurt` (1 to 30), and the death sequence when the health ends
    /// below 0.
    void Attack_now();
};

}  // namespace drav
