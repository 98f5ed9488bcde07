#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

class NavMeshAgent;

/// The menu's scenery monster: walks up to the soldier and falls when he shoots it.
class Monster_menu_walk : public Component {
  public:
    Ref<NavMeshAgent> agent;       ///< Its navigation agent.
    Ref<GameObject> player;        ///< The soldier it walks to.
    Ref<GameObject> Position_old;  ///< Its own placement, taken at start.
    Ref<GameObject> MonsterM;      ///< The monster's model (animation player).
    Ref<GameObject> DelStep;       ///< Its footstep source, removed when it dies.
    float timer = 0;               ///< Not read.
    bool active = true;            ///< Not read.

    /// Walks: "N_walk_01" on the model, agent speed 3, toward the soldier.
    void Start() override;
    /// Dies: "N_DIE" on the model, agent halted, footsteps removed.
    void kill();
};

}  // namespace drav
