#pragma once

// The weapon actions of the level hub: the ready, fire, reload, sprint and switch buttons
// and the idle pose at the level start, with the hand states and slide clips they play.
// UIControl and UIControl_Online both carry them, so they are templates over the hub
// type, like the per-frame steps of hub_steps.h; the hub's per-frame step ends the
// lockouts these actions start.

#include "combat/weapon.h"
#include "core/hub_steps.h"
#include "platform/ui/image.h"
#include "player/move_controller.h"
#include "player/player_camera_controller.h"
#include "player/view_controller.h"

#include <string_view>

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

template <class Hub>
void PlayHands(Hub& h, HandAction action) {
    std::string_view state = HandState(action, h.type_weapon);
    if (!state.empty()) PlayState(h.player, state);
}

template <class Hub>
Weapon* RightWeapon(const Hub& h) {
    return ComponentOn<Weapon>(h.weapon_berreta);
}
template <class Hub>
Weapon* LeftWeapon(const Hub& h) {
    return ComponentOn<Weapon>(h.weapon_berreta_2);
}

/// Magazine " / " reserve of the weapon in hand; a pair shows the sums of both pistols.
template <class Hub>
void WriteAmmoCounter(Hub& h) {
    SetLabel(h.Ammo, PairAmmoText(RightWeapon(h), h.type_weapon == 1 ? LeftWeapon(h) : nullptr));
}

/// The paired sub-machine guns ("MP5K_R") have no slides to animate.
template <class Hub>
bool HasSlides(const Hub& h) {
    const GameObject* model = h.pistol.get();
    return !model || model->name != "MP5K_R";
}

/// Draws or hides the heartbeat's picture; the indicator itself stays active.
template <class Hub>
void SetPulsePicture(Hub& h, bool drawn) {
    if (Image* picture = ComponentOn<Image>(h.Pulse)) picture->SetEnabled(drawn);
}

template <class Hub>
void SetFollowCamera(Hub& h, bool on) {
    if (auto* follow = ComponentOn<PlayerCameraController>(h.camera_p)) follow->SetEnabled(on);
}

/// Lowers the raised weapon: the buttons, crosshair and counter go, the shot lockout runs,
/// the view levels and the follow camera comes back.
template <class Hub>
void LowerWeapon(Hub& h) {
    auto* view = ComponentOn<ViewController>(h.player);
    auto* move = ComponentOn<MoveController>(h.player);
    SetShown(h.btn_switch, CanSwitch(h));
    SetLabelEnabled(h.Ammo, false);
    h.fire_now = false;
    SetShown(h.Aim, false);
    SetPulsePicture(h, false);
    h.ready_ok = false;
    h.play_animation = true;  // the kind's shot lockout runs from here
    PlayHands(h, HandAction::Lower);
    // Online play sends "READY_online" (kind, 0) to every peer at this point.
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

/// Raises the lowered weapon (after any auto-aim turn): the view levels at its yaw, the
/// walk slows, the crosshair, counter, fire and reload buttons come and the follow camera
/// goes. Raising starts no lockout.
template <class Hub>
void RaiseWeapon(Hub& h) {
    auto* view = ComponentOn<ViewController>(h.player);
    auto* move = ComponentOn<MoveController>(h.player);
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
    PlaySound(h.SoundEffects, h.Sounds, 0);
    SetFollowCamera(h, false);
    SetShown(h.btn_F, true);
    SetShown(h.btn_R, true);
    h.ready_ok = true;
    SetShown(h.btn_take, false);
    PlayHands(h, HandAction::Raise);
    // Online play sends "READY_online" (kind, 1) to every peer at this point.
}

template <class Hub>
void ReloadAction(Hub& h);

/// One shot when the weapon is raised, no lockout runs and the magazine holds a round; an
/// empty magazine outside the shot lockout asks for a reload instead (with "NoAmmo" on a
/// single pistol's slide).
template <class Hub>
void FireAction(Hub& h) {
    Weapon* right = RightWeapon(h);
    Weapon* left = h.type_weapon == 1 ? LeftWeapon(h) : nullptr;
    int rounds = (right ? right->currentBullets : 0) + (left ? left->currentBullets : 0);

    if (!h.ready_ok || h.play_animation || rounds < 1 || h.play_animation_reload) {
        if (rounds == 0 && !h.play_animation) {
            if (h.type_weapon == 0) PlayClip(h.berreta_top, "NoAmmo");
            ReloadAction(h);
        }
        return;
    }

    h.play_animation = true;  // the shot lockout
    PlaySound(h.SoundEffects, h.Sounds, h.use_sound_fire);
    // Online play sends "FIRE_Online" (kind) here instead of the shot below, whose
    // receiver fires on every peer; the counter is written after it all the same.
    switch (h.type_weapon) {
        case 0:
        case 2:
        case 3:
            PlayHands(h, HandAction::Shot);
            PlayClip(h.berreta_top, "fire");
            if (right) right->Fire(false);
            WriteAmmoCounter(h);
            break;
        case 1:
            h.Fire_Pistol2 = true;  // the left pistol follows 0.17 to 0.22 s later
            PlayHands(h, HandAction::Shot);
            if (HasSlides(h)) PlayClip(h.berreta_top, "fire");
            if (right) right->Fire(false);
            WriteAmmoCounter(h);
            break;
        default:
            break;
    }
}

/// Refills the magazine from the reserve while the weapon is raised, with the 1.2 s
/// reload lockout; a pair pools its reserve and splits it evenly on every press, whether
/// or not the reload goes on (an odd round is lost).
template <class Hub>
void ReloadAction(Hub& h) {
    Weapon* right = RightWeapon(h);
    int reserve = right ? right->bulletsLeft : 0;
    if (h.type_weapon == 1) {
        Weapon* left = LeftWeapon(h);
        reserve += left ? left->bulletsLeft : 0;
        if (right) right->bulletsLeft = reserve / 2;
        if (left) left->bulletsLeft = reserve / 2;
    }
    if (!h.ready_ok || reserve < 1 || h.play_animation_reload) return;

    // Online play sends "RELOAD_Online" (kind) to every peer at this point.
    SetShown(h.btn_ready, false);
    SetShown(h.btn_F, false);
    SetShown(h.btn_R, false);
    h.play_animation_reload = true;
    PlaySound(h.SoundEffects, h.Sounds, 2);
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
            return;
    }
    if (right) right->Reload();
    if (h.type_weapon == 1)
        if (Weapon* left = LeftWeapon(h)) left->Reload();
    WriteAmmoCounter(h);
    h.fire_now = false;  // a held fire button stops firing
}

/// Sprints with the weapon lowered; refused while it is raised.
template <class Hub>
void RunAction(Hub& h) {
    if (h.ready_ok) return;
    // Online play hides the ready and reload buttons, sends "RUN_Online" (kind) and
    // leaves the rest to its receiver on every peer.
    h.ready_ok = true;
    PlayHands(h, HandAction::Sprint);
    if (auto* move = ComponentOn<MoveController>(h.player)) {
        move->begin_now = true;
        move->moveSpeed = kSprintSpeed;
        SetShown(move->run, false);
    }
    SetShown(h.btn_ready, false);
    SetShown(h.btn_R, false);
}

/// Takes a kind in hand: its lockout and its shot sound come with it.
template <class Hub>
void EnterKind(Hub& h, int kind) {
    h.type_weapon = kind;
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

/// Starts a switch to the next owned kind; the models change when the switch ends 0.7 s
/// later. With nothing else owned the same weapon comes back.
template <class Hub>
void SwitchAction(Hub& h) {
    // Online play sends "switchweapon_online" (kind) instead, which switches every peer.
    SetShown(h.btn_switch, false);
    SetShown(h.btn_ready, false);
    SetShown(h.btn_F, false);
    SetShown(h.btn_R, false);
    h.play_animation_switch = true;
    PlaySound(h.SoundEffects, h.Sounds, 6);
    const bool owned[4] = {h.Pistol, h.Pistol_Two, h.Avtomat, h.Shotgun};
    if (const SwitchStep* next = NextSwitch(h.type_weapon, owned)) {
        PlayState(h.player, next->state);
        EnterKind(h, next->kind);
    }
}

}  // namespace drav::hub
