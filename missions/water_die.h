#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

class Collider;

/// Deep water: the player who walks in drowns.
class water_die : public Component {
  public:
    Ref<GameObject> UIControl;  ///< "UI", the level hub, found by name when created.

    /// Finds the hub "UI" unless the scene wired it.
    void Start() override;
    /// The player walks in: the player death sequence runs.
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace drav
