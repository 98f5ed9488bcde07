#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

/// A zone volume the player walks into. Every entry switches the groups `EnemyOff` and
/// `EnemyOn`, sets the ground of the player's footsteps, switches flashlight or daylight
/// and, in the checkpoint volume, stores the checkpoint once; the first entry also starts
/// the volume's dialog and the door countdown. A monster's head passing in sets the
/// ground of that monster's footsteps.
class EnemyTrigger : public Component {
  public:
    Ref<GameObject> EnemyOn;     ///< Group made active on entry.
    Ref<GameObject> EnemyOff;    ///< Group made inactive on entry.
    Ref<GameObject> UI;          ///< The level hub's object "UI".
    Ref<GameObject> DOOR_L;      ///< Left door leaf; its clip player holds "DOOR_L".
    Ref<GameObject> DOOR_R;      ///< Right door leaf; its clip player holds "DOOR_R".
    Ref<GameObject> flashlight;  ///< The player's flashlight.
    Ref<GameObject> sun;         ///< The daylight.
    Ref<GameObject> snow;        ///< The falling-snow effect.
    bool active = false;         ///< The dialog of this volume has been started.
    bool door = false;           ///< This volume opens the doors.
    bool Light = false;          ///< Dark inside: flashlight on.
    bool Metal = false;          ///< Metal ground inside (otherwise snow).
    bool SavePlayer = false;     ///< This volume may store the checkpoint.
    int text_n = 0;              ///< First dialog line (text-table index).
    int text_end = 0;            ///< Last dialog line.
    float timer = 0;             ///< Door countdown; runs while 1 or more.
    float timer_end = 0;         ///< Value of `timer` at which the doors open.
    int Checkpoint = 0;          ///< 1 marks the checkpoint volume.

    /// A monster's head or the player came in.
    void OnTriggerEnter(Collider& other) override;
    /// The door countdown.
    void Update() override;

  private:
    /// Starts the hub's dialog with lines `first` to `last`.
    void Dialog(int first, int last);
};

}  // namespace drav
