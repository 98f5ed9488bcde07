#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

#include <string>

namespace drav {

class Collider;
class LevelHub;

/// The radio point, on an object whose trigger collider it owns. With the four generators
/// restored, walking in starts the radio exchange with headquarters, shown line by line on
/// the hub's mission line; it ends in a 60 s countdown to the helicopter. On "Easy" the
/// helicopter lands; on the harder difficulties the boss comes out, the helicopter circles
/// and a second exchange follows.
class Mission : public Component {
  public:
    Ref<GameObject> UIControl;      ///< "UI", the level hub, found by name when created.
    Ref<GameObject> Language;       ///< "Language", the text table, found by name when created.
    Ref<GameObject> Vertolet;       ///< The helicopter; its clip player holds "scene", "scene_2".
    Ref<GameObject> Text_generate;  ///< "UI/Generate_Time", the countdown line, found when created.
    Ref<GameObject> topholicopter;  ///< The top rotor with its `holicopter` component.
    Ref<GameObject> boss;           ///< The boss, inactive until the countdown ends off "Easy".
    bool mission_complete = false;  ///< The radio exchange has been started.
    bool dialog = false;            ///< The timeline is paused or finished.
    bool operation_sos = false;     ///< The helicopter countdown runs.
    float time = 0;                 ///< Timeline clock, seconds.
    float gererate_time = 60;       ///< Countdown remaining, seconds.
    float generate_sec = 60;        ///< Lowered with the countdown; nothing reads it.

    /// Finds "UI", "Language" and "UI/Generate_Time" unless the scene wired them.
    void Start() override;
    /// The helicopter countdown, then the radio timeline.
    void Update() override;
    /// The player walks in: without power a hint, with power the exchange starts.
    void OnTriggerEnter(Collider& other) override;
    /// The player walks out: the mission line is hidden.
    void OnTriggerExit(Collider& other) override;

  private:
    /// One frame of the countdown and, when it runs out, the helicopter's arrival.
    void Countdown(LevelHub& hub, float dt);
    /// One frame of the radio timeline.
    void Timeline(LevelHub& hub, float dt);
    /// Shows text-table entry `index` on the hub's mission line.
    void ShowLine(LevelHub& hub, int index) const;
    /// Switches the radio point's own trigger off.
    void DisableCollider();
    /// Empties and hides the countdown line.
    void ClearCountdownLine();
};

/// The countdown line: "0", the whole minutes, ":" (":0" for seconds 0 to 9) and the
/// remaining seconds rounded halves to even, so 59.6 s left reads "00:60".
std::string SosCountdownText(float secondsLeft);

}  // namespace drav
