#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

class Collider;

/// The pick-up volume by the helicopter. Once the radio exchange is over and the
/// helicopter is there (the countdown to it has run out and it is not still coming down),
/// the player in the volume ends the level: progress is stored under "Complite", the
/// player's world is switched off and the end camera shows the closing lines and the
/// statistics. A player who waits on the pad is picked up as soon as it lands.
class Mission_end : public Component {
  public:
    Ref<GameObject> End_Camera;  ///< The end camera carrying `Final`, inactive until the end.
    Ref<GameObject> End_UI;      ///< The end screen's interface, inactive until the end.
    Ref<GameObject> mission;     ///< The radio point carrying `Mission`.
    Ref<GameObject> player;      ///< The player.
    Ref<GameObject> player_ui;   ///< "UI", the level hub.
    Ref<GameObject> enemy;       ///< The group of monsters and spawners.
    Ref<GameObject> holicopter;  ///< The helicopter; its clip player holds "scene_end".

    /// The player walks in: the level ends if the helicopter is ready for the pick-up.
    void OnTriggerEnter(Collider& other) override;
    /// The player walks out again.
    void OnTriggerExit(Collider& other) override;
    /// While the player waits in the volume: the pick-up once the helicopter is ready.
    void Update() override;

  private:
    /// The radio exchange is over and the helicopter has arrived.
    bool HelicopterReady() const;
    void PickUp();
    bool playerInside_ = false;
    bool done_ = false;
};

/// The progress stored at the end of a level: 0 (never finished) becomes 1; 1 becomes 2
/// when the level was played on "Normal"; anything else stays.
int CompliteAfterLevel(int stored, float level_now);

}  // namespace drav
