/*
 * Changes the state of a LevelHub for each weapon button, with hand states and switch routes
 * looked up in two tables. `type_weapon` selects the table entries, the sounds and whether a
 * second pistol takes part. `ready_ok` and the `play_animation` flags gate the actions: a shot or
 * reload needs the first set and its lockout clear, while a sprint needs `ready_ok` clear. The
 * checking steps, ShotStarts and ReloadAllowed, must run before ShotOfKind and ReloadWeapons,
 * which do not repeat those checks.
 */
#include "core/weapon_actions.h"

#include "combat/weapon.h"
#include "core/hub_steps.h"
#include "platform/kit/scene_kit.h"
#include "platform/ui/image.h"
#include "player/move_controller.h"
#include "player/player_camera_controller.h"
#include "player/view_controller.h"

#include <array>
#include <cstddef>

namespace drav::hub {
namespace {

constexpr std::size_t kKinds = 4;

// Rows in the order of HandAction, columns by weapon kind.
constexpr std::array<std::array<std::string_view, kKinds>, 6> kHandStates{{
    {"Pistol_ready_on", "Pistol_two_Ready_on", "Avtomat_ready_on", "Shotgun_Ready_On"},
    {"Pistol_ready_off", "Pistol_two_Ready_Off", "Avtomat_ready_off", "Shotgun_Ready_Off"},
    {"Pistol_ready_fire", "Pistol_two_Ready_Fire", "Avtomat_ready_fire", "Shotgun_Ready_Fire"},
    {"Pistol_ready_reload", "Pistol_two_Ready_Reload", "Avtomat_ready_reload",
     "Shotgun_Ready_Reload"},
    {"Pistol_run_on_02", "Pistol_two_run_Go_02", "Avtomat_run_on_02", "Shotgun_run_go_02"},
    {"Pistol_wait", "Avtomat_wait", "Avtomat_wait", "Avtomat_wait"},
}};

// From each kind, the kinds tried in order; a kind of -1 ends a shorter row.
constexpr std::array<std::array<SwitchStep, 3>, kKinds> kSwitches{{
    {{{2, "Pistol_Disable_to_Atomat"}, {3, "Pistol_Disabled_to_Shotgun"}, {-1, {}}}},
    {{{2, "Pistol_Two_Disable_to_Atomat"}, {3, "Pistol_Two_Disable_to_Shotgun"}, {-1, {}}}},
    {{{3, "Avtomat_Disabled_to_Shotgun"},
      {0, "Avtomat_Disabled_to Pistol"},
      {1, "Avtomat_Disabled_to Pistol_Two Pistol"}}},
    {{{0, "Shotgun_Disabled_to_Pistol"},
      {1, "Shotgun_Disabled_to_Pistol_Two"},
      {2, "Shotgun_Disabled_to_Avtomat"}}},
}};

}  // namespace

std::string_view HandState(HandAction action, int kind) {
    // Kind 5 gives "Shotgun_Ready_On" for Raise, but an empty view for Shot.
    if ((action == HandAction::Raise || action == HandAction::Lower) && (kind < 0 || kind > 2))
        kind = 3;
    if (kind < 0 || kind > 3) return {};
    return kHandStates[static_cast<std::size_t>(action)][static_cast<std::size_t>(kind)];
}

const SwitchStep* NextSwitch(int kind, const bool (&owned)[4]) {
    if (kind < 0 || kind > 3) return nullptr;
    // The first owned kind in the row wins: from kind 2 with kinds 0 and 3 owned, the result is 3.
    // The rows of kinds 0 and 1 do not lead to each other. The -1 test must precede the index into
    // `owned`. The pointer leads into a constant table, so it stays valid.
    for (const SwitchStep& step : kSwitches[static_cast<std::size_t>(kind)])
        if (step.kind >= 0 && owned[step.kind]) return &step;
    return nullptr;
}

using kit::ComponentOf;
using kit::PlayClip;
using kit::PlayOneShot;
using kit::PlayState;
using kit::SetLabelEnabled;
using kit::SetShown;

void PlayHands(LevelHub& h, HandAction action) {
    std::string_view state = HandState(action, h.type_weapon);
    // An unknown kind leaves the hands in their current state.
    if (!state.empty()) PlayState(h.player, state);
}

Weapon* RightWeapon(const LevelHub& h) { return ComponentOf<Weapon>(h.weapon_berreta); }
Weapon* LeftWeapon(const LevelHub& h) { return ComponentOf<Weapon>(h.weapon_berreta_2); }

void WriteAmmoCounter(LevelHub& h) {
    // The left weapon is passed only for a pair, so a second pistol that is not in use stays out
    // of the sums.
    kit::SetLabel(h.Ammo,
                  PairAmmoText(RightWeapon(h), h.type_weapon == 1 ? LeftWeapon(h) : nullptr));
}

bool HasSlides(const LevelHub& h) {
    const GameObject* model = h.pistol.get();
    // A missing model counts as having slides; only the named model turns the clips off.
    return !model || model->name != "MP5K_R";
}

void SetPulsePicture(LevelHub& h, bool drawn) {
    if (Image* picture = ComponentOf<Image>(h.Pulse)) picture->SetEnabled(drawn);
}

void SetFollowCamera(LevelHub& h, bool on) {
    if (auto* follow = ComponentOf<PlayerCameraController>(h.camera_p)) follow->SetEnabled(on);
}

// Stops held fire and clears `ready_ok`, so ShotStarts and ReloadAllowed refuse from here on,
// before LowerWeaponControls has run.
void LowerWeapon(LevelHub& h) {
    SetShown(h.btn_switch, CanSwitch(h));
    SetLabelEnabled(h.Ammo, false);
    h.fire_now = false;
    SetShown(h.Aim, false);
    SetPulsePicture(h, false);
    h.ready_ok = false;
    h.play_animation = true;  // the kind's shot lockout runs from here
    PlayHands(h, HandAction::Lower);
}

void LowerWeaponControls(LevelHub& h) {
    auto* view = ComponentOf<ViewController>(h.player);
    auto* move = ComponentOf<MoveController>(h.player);
    SetShown(h.btn_F, false);
    SetShown(h.btn_R, false);
    if (view) view->reset_y();
    if (move) move->moveSpeed = kWalkSpeed;
    if (view) {
        view->mouser_Y = false;
        view->ready_num = false;
    }
    SetFollowCamera(h, true);
}

void RaiseWeapon(LevelHub& h) {
    auto* view = ComponentOf<ViewController>(h.player);
    auto* move = ComponentOf<MoveController>(h.player);
    SetShown(h.btn_switch, false);
    if (view) view->reset_y();  // applies a new yaw at once: the view snaps to the monster
    if (move) {
        move->moveSpeed = kRaisedSpeed;
        move->stop_run();
    }
    if (view) {
        view->ready_num = true;
        view->mouser_Y = true;
    }
    WriteAmmoCounter(h);
    SetLabelEnabled(h.Ammo, true);
    SetShown(h.Aim, true);
    SetPulsePicture(h, true);
    PlayOneShot(h.SoundEffects, h.Sounds, 0);
    SetFollowCamera(h, false);
    SetShown(h.btn_F, true);
    SetShown(h.btn_R, true);
    h.ready_ok = true;
    SetShown(h.btn_take, false);
    PlayHands(h, HandAction::Raise);
}

bool ShotStarts(LevelHub& h) {
    Weapon* right = RightWeapon(h);
    Weapon* left = h.type_weapon == 1 ? LeftWeapon(h) : nullptr;
    // A pair counts as one magazine: with 0 rounds on the right and 3 on the left the sum is 3,
    // and the shot still starts. A missing weapon adds nothing.
    int rounds = (right ? right->currentBullets : 0) + (left ? left->currentBullets : 0);

    if (!h.ready_ok || h.play_animation || rounds < 1 || h.play_animation_reload) {
        // Also reached with the weapon lowered or a reload running; ReloadAllowed then refuses the
        // request.
        if (rounds == 0 && !h.play_animation) {
            if (h.type_weapon == 0) PlayClip(h.berreta_top, "NoAmmo");
            // Goes through the hub's own handler rather than ReloadAction, so an online hub also
            // tells its peers.
            h.RELOAD();
        }
        return false;
    }
    h.play_animation = true;  // the shot lockout
    PlayOneShot(h.SoundEffects, h.Sounds, h.use_sound_fire);
    return true;
}

bool ShotOfKind(LevelHub& h, int kind) {
    if (kind < 0 || kind > 3) return false;
    if (kind == 1) h.Fire_Pistol2 = true;  // the left pistol follows 0.17 to 0.22 s later
    PlayState(h.player, HandState(HandAction::Shot, kind));
    // Only a pair is asked about slides; every other kind plays the clip.
    if (kind != 1 || HasSlides(h)) PlayClip(h.berreta_top, "fire");
    if (Weapon* right = RightWeapon(h)) right->Fire(false);
    return true;
}

void FireAction(LevelHub& h) {
    // The counter comes last so that it reads the magazines after the weapon has fired, and it is
    // skipped when no shot went.
    if (ShotStarts(h) && ShotOfKind(h, h.type_weapon)) WriteAmmoCounter(h);
}

bool ReloadAllowed(LevelHub& h) {
    Weapon* right = RightWeapon(h);
    int reserve = right ? right->bulletsLeft : 0;
    if (h.type_weapon == 1) {
        Weapon* left = LeftWeapon(h);
        reserve += left ? left->bulletsLeft : 0;
        // Reserves of 9 and 4 make 13 and leave 6 in each pistol, while the test below still uses
        // 13. This happens before that test, so a refused press splits the reserve too.
        if (right) right->bulletsLeft = reserve / 2;
        if (left) left->bulletsLeft = reserve / 2;
    }
    return h.ready_ok && reserve >= 1 && !h.play_animation_reload;
}

void ReloadWeapons(LevelHub& h) {
    SetShown(h.btn_ready, false);
    SetShown(h.btn_F, false);
    SetShown(h.btn_R, false);
    // Set before the kind is looked at, so it blocks further shots and reloads even when the kind
    // is unknown.
    h.play_animation_reload = true;
    PlayOneShot(h.SoundEffects, h.Sounds, 2);
    switch (h.type_weapon) {
        case 0:
            PlayHands(h, HandAction::Reload);
            PlayClip(h.berreta_top, "reload");
            break;
        case 1:
            PlayHands(h, HandAction::Reload);
            if (HasSlides(h)) {
                PlayClip(h.berreta_top, "reload");
                PlayClip(h.berreta_top_2, "reload");
            }
            break;
        case 2:
        case 3:
            PlayHands(h, HandAction::Reload);
            break;
        default:
            h.fire_now = false;
            // An unknown kind leaves the magazines and the counter untouched.
            return;
    }
    if (Weapon* right = RightWeapon(h)) right->Reload();
    if (h.type_weapon == 1)
        if (Weapon* left = LeftWeapon(h)) left->Reload();
    // Must follow both reloads, since the text is built from the weapons' current rounds.
    WriteAmmoCounter(h);
    h.fire_now = false;  // a held fire button stops firing
}

void ReloadAction(LevelHub& h) {
    if (ReloadAllowed(h)) ReloadWeapons(h);
}

void SprintAction(LevelHub& h) {
    // Sprinting shares this flag with the raised weapon, so RunAction refuses a second press until
    // the flag is cleared, as LowerWeapon does.
    h.ready_ok = true;
    PlayHands(h, HandAction::Sprint);
    if (auto* move = ComponentOf<MoveController>(h.player)) {
        move->begin_now = true;
        move->moveSpeed = kSprintSpeed;
        SetShown(move->run, false);
    }
    SetShown(h.btn_ready, false);
    SetShown(h.btn_R, false);
}

void RunAction(LevelHub& h) {
    if (!h.ready_ok) SprintAction(h);
}

void EnterKind(LevelHub& h, int kind) {
    h.type_weapon = kind;
    // Both pistol kinds share one lockout and sound. Every kind above 2 is treated as the shotgun,
    // so callers pass only kinds from the switch table.
    if (kind <= 1) {
        h.speed_fire = h.speed_fire_pistol;
        h.use_sound_fire = h.sound_pistol;
    } else if (kind == 2) {
        h.speed_fire = h.speed_fire_avtovat;
        h.use_sound_fire = h.sound_avtomat;
    } else {
        h.speed_fire = h.speed_fire_shotgun;
        h.use_sound_fire = h.sound_shotgun;
    }
}

void SwitchAction(LevelHub& h) {
    SetShown(h.btn_switch, false);
    SetShown(h.btn_ready, false);
    SetShown(h.btn_F, false);
    SetShown(h.btn_R, false);
    h.play_animation_switch = true;
    PlayOneShot(h.SoundEffects, h.Sounds, 6);
    // The order must match the weapon kinds, because NextSwitch indexes this array by kind.
    const bool owned[4] = {h.Pistol, h.Pistol_Two, h.Avtomat, h.Shotgun};
    if (const SwitchStep* next = NextSwitch(h.type_weapon, owned)) {
        PlayState(h.player, next->state);
        // The kind, lockout and shot sound change at once, while the models follow later. The
        // lookup had to come first, as it starts from the old `type_weapon`.
        EnterKind(h, next->kind);
    }
}

}  // namespace drav::hub
