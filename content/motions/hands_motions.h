#pragma once

// The first-person hands' motion, keyed on the node "Hands" below the object with the
// player's animation player ("Player"). The hands' rest pose is the lowered one; every
// weapon model hangs below "Hands" and moves with it.

#include "platform/math/vector3.h"

namespace drav {
class AnimationPlayer;
}

namespace drav::content {

/// Where the hands are held, in the player's space.
struct HandsLayout {
    Vector3 raised;          ///< at the eye, aiming
    Vector3 lowered;         ///< low and to the right (the rest pose)
    float loweredTilt = 30;  ///< degrees the weapon points down while lowered
    float inward = 0;        ///< degrees the weapon turns toward the middle of the view
};

/// Declares every state the level hub plays on the hands, for all four weapon kinds:
/// raise, lower, shot, reload, sprint, the level start's and the interactions' idle
/// states, walking and stopping, the ten switches, the pains, the generator repair, the
/// grab ("Attention_On", "Attention_Fire" with the golden pistol) and "DIE".
/// The hands' states send the weapon in hand its animation events: each shot state
/// "PlayShootSound" at the top of its kick, each reload state "DoReload" as the hands
/// dip, each raise state "AimDownSights" as the weapon comes up.
void AddHandsMotions(AnimationPlayer& anim, const HandsLayout& layout);

/// Declares a weapon model's own "Reload" state (played by its `DoReload`): a long gun
/// rolls its receiver (the child "Receiver") over to the magazine and back in 1 s; a
/// pistol, whose slide clip carries its reload, keeps the state without motion.
void AddWeaponReloadMotion(AnimationPlayer& anim, bool longGun);

}  // namespace drav::content
