#pragma once

// The per-frame steps and the death steps that the two hub classes, UIControl and
// UIControl_Online, share. Each step reads and writes the hub's own fields; the classes
// differ in a few rules only (HubRules) and in their virtual operations.

#include "core/level_hub.h"

#include <string>
#include <string_view>

namespace drav {
class Weapon;
}

namespace drav::hub {

/// Where the two hub classes differ in their shared steps.
struct HubRules {
    bool heartbeatNeedsVisiblePulse;  ///< The heartbeat plays only while `Pulse` is shown.
    float attentionDrainPerSecond;    ///< Health lost per second while a monster holds the player.
};

/// The countdown line: "0" + minutes + ":" (or ":0" for seconds 0..9) + seconds +
/// " | " + restored + " / 4"; seconds are the remainder rounded halves to even, so
/// 299.5 s reads "04:60".
std::string CountdownText(float secondsLeft, int restored);
/// "magazine / reserve" of the two pistols of a pair.
std::string PairAmmoText(const Weapon* right, const Weapon* left);

/// The scene objects of the four generators, in order.
inline constexpr std::string_view kGeneratorPaths[] = {
    "gerador2/Generate_1/01", "gerador2/Generate_2/02", "gerador2/Generate_3/03",
    "gerador2/Generate_4/04"};

/// Regeneration and heartbeat: only while 0 < heath < 100.
void HealthAndHeartbeat(LevelHub& h, float dt, const HubRules& rules);
/// One pain cry, picked at random among the three.
void PainCry(LevelHub& h);
/// The attention sequence's clock: held (1 to 2.1, looping with pain cries), fighting
/// back (3: "Attention_Fire", 3.5: golden pistol shown, 4.2: the shot), ended (from 5).
void AttentionSequence(LevelHub& h, float dt, const HubRules& rules);
/// The dialog player: line `text_n` is shown for a little over 5 s, then the next,
/// until `text_end` has had its turn.
void DialogLine(LevelHub& h, float dt);
/// Shows the models of `type_weapon`, hides the others and sets the weapon in hand.
/// False for a kind outside 0 to 3, which changes nothing.
bool ShowModelsOfKind(LevelHub& h);
/// Fewer than two of pistol, automatic and shotgun owned: nothing to switch to. Paired
/// pistols are not counted.
bool CanSwitch(const LevelHub& h);
/// The end of a weapon switch, 0.7 s after it began.
void SwitchCompletion(LevelHub& h, float dt);
/// The 300 s countdown that runs from the first restored generator until all four are
/// restored; when it runs out, the count, the clock and all four generators start over.
void GeneratorCountdown(LevelHub& h, float dt);
/// The shot lockout of the kind in hand.
void ShotLockout(LevelHub& h, float dt);
/// The reload lockout: 1.2 s, then fire, reload and ready come back.
void ReloadLockout(LevelHub& h, float dt);
/// The first-person camera glides toward its raised or lowered spot.
void CameraGlide(LevelHub& h, float dt);
/// The left-hand pistol fires a moment after the right one: each frame the pending shot
/// goes off once its timer exceeds a fresh random delay in [0.17, 0.22].
void LeftPistolShot(LevelHub& h, float dt);
/// Steps 2 to 12 of the per-frame step, in order, each on the values the one before
/// left. The auto-aim rays (step 1) belong to UIControl alone.
void FrameSteps(LevelHub& h, const HubRules& rules);

/// What every downing stops, the single-player death's and the online downed state's
/// alike: the walk, the fire and reload buttons, the look (levelled, released and off),
/// the sprint and a grab under way.
void PlayerControlsStop(LevelHub& h);
/// First step of the death sequence: heartbeat, crosshair and ready button gone, the
/// weapon lowered and locked, "DIE" on the player.
void DeathBegins(LevelHub& h);
/// The single-player end of the death sequence: movement and look stop, the view is
/// levelled, the death panel shows and the attention sequence is over.
void DeathEndsControl(LevelHub& h);

}  // namespace drav::hub
