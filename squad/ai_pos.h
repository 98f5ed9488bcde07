#pragma once

#include "platform/math/vector3.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

class NavMeshAgent;

/// The squad's formation anchor on "AIP": trails the player at a fixed offset on its own
/// navigation agent, re-aiming every 2 s. The six formation points the mates walk to ride
/// on it. Clearing `active` (the squad command button) holds it where it is; disabling the
/// component (the bridge volumes) freezes it with its last destination.
class AIPos : public Component {
  public:
    Ref<NavMeshAgent> agent;  ///< The anchor's navigation agent.
    Ref<GameObject> player;   ///< The player's position node.
    bool active = true;       ///< Follows the player; clear: stands still.
    float pos_X = 0;          ///< Offset from the player along x, metres.
    float pos_Z = 0;          ///< Offset from the player along z, metres.
    float speed = 10;         ///< Travel speed while following, m/s.
    float timer_up = 0;       ///< Seconds since the target was last recomputed.
    float dist = 0;           ///< Player-to-anchor distance at the last recompute, metres.
    Vector3 Target;           ///< The anchor's destination.

    /// First activation: aims at the player's offset point and measures the distance.
    void Start() override;
    /// Per-frame step: stands while inactive; else re-aims every 2 s and travels while the
    /// player is more than 3 m away.
    void Update() override;

  private:
    /// Target := the player's position plus the offset; sets it as the destination and
    /// measures `dist`.
    void Aim();
};

}  // namespace drav
