#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

/// The opening camera of a level with a briefing: it shows the briefing lines one after
/// another while the camera looks at the scene from two stands, then reveals the player,
/// the squad and the monsters, starts the level clock and removes itself after 20 s (or
/// at once when skipped).
class LookCamera : public Component {
  public:
    Ref<GameObject> Model;         ///< What the camera looks at.
    Ref<GameObject> Player;        ///< Revealed at the end.
    Ref<GameObject> monster;       ///< Revealed at the end.
    Ref<GameObject> monster_2;     ///< Revealed at the end from "Normal" up.
    Ref<GameObject> Language;      ///< The text table's object, found at start.
    Ref<GameObject> Text_Mission;  ///< The briefing label, found at start.
    Ref<GameObject> Vertolet;      ///< The helicopter; its clip "scene_end" plays at the end.
    Ref<GameObject> skip;          ///< The skip button.
    Ref<GameObject> John;          ///< Squad mate, revealed at the end.
    Ref<GameObject> Mike;          ///< Squad mate, revealed at the end.
    Ref<GameObject> Doni;          ///< Squad mate, revealed at the end.
    float time = 0;                ///< Seconds the shot has run.

    /// Finds the text table and the briefing label.
    void Start() override;
    /// Briefing lines, camera stands, the hand-over at 20 s, and the look at `Model`.
    void Update() override;
    /// Bound to the skip button: hides the briefing and ends the shot in the next frame.
    void Skip();

  private:
    void HandOver();
    Ref<GameObject> hub_;  // the level hub's object "UI"
};

}  // namespace drav
