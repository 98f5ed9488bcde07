#pragma once

#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

class MeshRenderer;

/// A radar marker left by the sweep: a flat picture that stays opaque for half its life,
/// fades out and is removed after `disappearTimerMax` seconds.
class RadarPing : public Component {
  public:
    Ref<MeshRenderer> markerSprite;  ///< The flat picture, found on the marker's own object.
    float disappearTimer = 0;        ///< Seconds since the marker was made.
    float disappearTimerMax = 2;     ///< The marker's life, seconds.
    Color color;                     ///< The marker's tint (set in the template).
    Ref<GameObject> Player;          ///< "Player", found by name when created.
    Vector3 relativePos;             ///< From the marker to the player.
    Quaternion rotation;             ///< The rotation looking along `relativePos`.
    bool active_R = false;           ///< The marker turns to face the player.

    /// Finds its picture and the player; the fade starts over at 2 s.
    void Awake() override;
    /// Turns to the player (with `active_R`), fades, and goes at the end of its life.
    void Update() override;

    /// Sets the marker's tint.
    void SetColor(Color c);
    /// Sets the marker's life and starts the fade over.
    void SetDisappearTimer(float max);
};

}  // namespace drav
