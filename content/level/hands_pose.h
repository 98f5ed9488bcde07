#pragma once

#include "platform/math/vector3.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace drav {
class AnimationPlayer;
class UIControl;
}  // namespace drav

namespace drav::content::level {

/// Moves the hands holding the weapons (its own object) by the hands' animation states:
/// up at the eye while the weapon is raised, low and tilted while it is lowered or the
/// player sprints, a kick back with each shot, a dip while reloading or switching, and a
/// bob while walking. It only places the hands; the states themselves are the hub's.
class HandsPose : public Component {
  public:
    Ref<AnimationPlayer> hands;  ///< The player's animation player of the hands.
    Ref<UIControl> hub;          ///< Whether the weapon is raised.
    Vector3 raised;              ///< Local place of the hands while raised.
    Vector3 lowered;             ///< Local place while lowered.
    float loweredTilt = 30;      ///< Degrees the weapon points down while lowered.
    float inward = 0;            ///< Degrees the weapon turns toward the middle of the view.
    float followRate = 9;        ///< How fast the hands move to a new posture, per second.

    /// Starts at the lowered posture.
    void Start() override;
    /// Poses the hands from the current state, after the players' clocks advanced.
    void LateUpdate() override;

  private:
    float up_ = 0;     // 0 lowered .. 1 raised
    float clock_ = 0;  // seconds of walking, for the bob
};

}  // namespace drav::content::level
