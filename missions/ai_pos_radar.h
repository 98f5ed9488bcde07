#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

class NavMeshAgent;

/// The radar's guide marker: it walks ahead of the player along the walkable paths toward
/// the current goal, turning back when it gets 150 m ahead.
class AIPosRadar : public Component {
  public:
    Ref<NavMeshAgent> agent;  ///< Its navigation agent.
    Ref<GameObject> player;   ///< The player.
    Ref<GameObject> Target;   ///< The current goal; moved on by the radar waypoints.
    bool active = true;       ///< The guide walks.
    float pos_X = 0;          ///< Not read.
    float pos_Z = 0;          ///< Not read.
    float speed = 10;         ///< Walking speed, metres per second.

    /// Chooses the guide's destination by its distance from the player.
    void Update() override;
};

}  // namespace drav
