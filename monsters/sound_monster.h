#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

/// One of the nested warning volumes round the player (0 outer, 1 middle, 2 inner). A
/// monster's collider crossing into a volume raises the shared warning level by one, and
/// louder, when the level below it is the one active; leaving lowers it again. The warning
/// sound plays on the main object while any level is active. `see` counts levels, not
/// monsters: the first monster out of the outer volume ends the sound.
class SoundMonster : public Component {
  public:
    int see = 0;                  ///< On the main object only: active warning levels, 0 to 3.
    int variant = 0;              ///< This volume's level: 0 outer, 1 middle, 2 inner.
    float maxvolume = 1;          ///< Main volume when a monster enters this volume.
    float minvolume = 0;          ///< Main volume when a monster leaves it.
    Ref<GameObject> TriggerMain;  ///< The main object: the warning sound and the shared `see`.

    /// A collider tagged "monster" came in: the next level up, if this volume is it.
    void OnTriggerEnter(Collider& other) override;
    /// A collider tagged "monster" went out: back down a level, if this volume is the top.
    void OnTriggerExit(Collider& other) override;
};

}  // namespace drav
