#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

class Collider;

/// A radar waypoint volume: the player walking in points the radar's guide marker at the
/// next goal.
class radar_mission : public Component {
  public:
    Ref<GameObject> Radar;         ///< The guide marker carrying `AIPosRadar`.
    Ref<GameObject> Mission_Next;  ///< The next goal.

    /// The player walks in: the guide heads for `Mission_Next`.
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace drav
