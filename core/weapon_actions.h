#pragma once

// The weapon actions of the level hub: the ready, fire, reload, sprint and switch buttons
// and the idle pose at the level start, with the hand states and slide clips they play.
// Both hub classes compose their handlers from these steps; the points where online play
// tells every peer fall between steps, so the steps themselves never send. The hub's
// per-frame step ends the lockouts these actions start.

#include "core/level_hub.h"

#include <string_view>

namespace drav {
class Weapon;
}

namespace drav::hub {

/// The hand actions that have a state per weapon kind.
enum class HandAction { Raise, Lower, Shot, Reload, Sprint, Idle };

/// The state of `action` for weapon kind `kind` on the player's animation player; empty
/// for a kind outside 0 to 3, except that raising and lowering take every other kind for
/// the shotgun.
std::string_view HandState(HandAction action, int kind);

/// One step of a weapon switch: the kind entered and the state played.
struct SwitchStep {
    int kind;
    std::string_view state;
};
/// The switch from `kind` to the first of `owned` (indexed by kind) in the order of the
/// transition table; null when none of them is owned or the kind is unknown.
const SwitchStep* NextSwitch(int kind, const bool (&owned)[4]);

inline constexpr int kRaisedSpeed = 5;   ///< Walking speed with the weapon raised.
inline constexpr int kWalkSpeed = 8;     ///< Walking speed with the weapon lowered.
inline constexpr int kSprintSpeed = 14;  ///< Sprinting speed.

/// Plays the state of `action` for the kind in hand on the player.
void PlayHands(LevelHub& h, HandAction action);
/// The Weapon of the weapon in hand (right hand of a pair), or null.
Weapon* RightWeapon(const LevelHub& h);
/// The Weapon of the left-hand pistol of a pair, or null.
Weapon* LeftWeapon(const LevelHub& h);
/// Magazine " / " reserve of the weapon in hand; a pair shows the sums of both pistols.
void WriteAmmoCounter(LevelHub& h);
/// The paired sub-machine guns ("MP5K_R") have no slides to animate.
bool HasSlides(const LevelHub& h);
/// Draws or hides the heartbeat's picture; the indicator itself stays active.
void SetPulsePicture(LevelHub& h, bool drawn);
/// Switches the follow camera on `camera_p` on or off.
void SetFollowCamera(LevelHub& h, bool on);

/// Lowering the raised weapon, up to the lower state: the switch button as owned, the
/// counter, crosshair and heartbeat picture go, the shot lockout runs.
void LowerWeapon(LevelHub& h);
/// The rest of lowering: fire and reload go, the view levels, the walk speeds up and the
/// follow camera comes back.
void LowerWeaponControls(LevelHub& h);
/// Raises the lowered weapon (after any auto-aim turn): the view levels at its yaw, the
/// walk slows, the crosshair, counter, fire and reload buttons come and the follow camera
/// goes; ends with the raise state. Raising starts no lockout.
void RaiseWeapon(LevelHub& h);

/// The start of a shot: true when one goes, with the shot lockout set and the shot sound
/// played. Otherwise an empty magazine outside the shot lockout asks for a reload (with
/// "NoAmmo" on a single pistol's slide) and the result is false.
bool ShotStarts(LevelHub& h);
/// The shot of kind `kind`: its state, the slide's "fire" and the weapon's round (a pair's
/// left pistol follows later); false for a kind outside 0 to 3, which does nothing.
bool ShotOfKind(LevelHub& h, int kind);
/// The whole shot of the fire button, counter included.
void FireAction(LevelHub& h);

/// The first steps of a reload: a pair pools its reserve and splits it evenly on every
/// press (an odd round is lost); true when the reload goes on (weapon raised, reserve
/// left, no reload running).
bool ReloadAllowed(LevelHub& h);
/// The reload itself: buttons hidden for the 1.2 s lockout, the reload sound, state and
/// slide clips, the magazines refilled, the counter written, held fire stopped.
void ReloadWeapons(LevelHub& h);
/// The whole reload of the reload button.
void ReloadAction(LevelHub& h);

/// The sprint itself: posture, sprint state, the movement's sprint and the buttons.
void SprintAction(LevelHub& h);
/// The sprint button: refused while the weapon is raised.
void RunAction(LevelHub& h);

/// Takes a kind in hand: its lockout and its shot sound come with it.
void EnterKind(LevelHub& h, int kind);
/// Starts a switch to the next owned kind; the models change when the switch ends 0.7 s
/// later. With nothing else owned the same weapon comes back.
void SwitchAction(LevelHub& h);

}  // namespace drav::hub
