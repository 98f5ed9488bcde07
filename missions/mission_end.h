#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

class Collider;

/// The pick-up volume by the helicopter. Once the radio exchange is over, walking in ends
/// the level: progress is stored under "Complite", the player's world is switched off and
/// the end camera shows the closing lines and the statistics.
class Mission_end : public Component {
  public:
    Ref<GameObject> End_Camera;  ///< The end camera carrying `Final`, inactive until the end.
    Ref<GameObject> End_UI;      ///< The end screen's interface, inactive until the end.
    Ref<GameObject> mission;     ///< The radio point carrying `Mission`.
    Ref<GameObject> player;      ///< The player.
    Ref<GameObject> player_ui;   ///< "UI", the level hub.
    Ref<GameObject> enemy;       ///< The group of monsters and spawners.
    Ref<GameObject> holicopter;  ///< The helicopter; its clip player holds "scene_end".

    /// The player walks in: the level ends once the radio exchange is over.
    void OnTriggerEnter(Collider& other) override;
};

/// The progress stored at the end of a level: 0 (never finished) becomes 1; 1 becomes 2
/// when the level was played on "Normal"; anything else stays.
int CompliteAfterLevel(int stored, float level_now);

}  // namespace drav
