// The weapon actions of the level hub: the ready, fire, reload, sprint and switch
// buttons, the idle pose at the level start, and the hand states and slide clips they
// play. The hub's per-frame step ends the lockouts these actions start.

#include "core/ui_control.h"

#include "combat/weapon.h"
#include "core/hub_steps.h"
#include "platform/log/log.h"
#include "platform/math/quaternion.h"
#include "platform/ui/image.h"
#include "player/move_controller.h"
#include "player/player_camera_controller.h"
#include "player/view_controller.h"

#include <array>
#include <string_view>

namespace drav {
namespace {

// Hand states on the player's animation player, by action and weapon kind.
enum HandAction { Raise, Lower, Shot, Reload, Sprint, Idle, kHandActions };

constexpr std::array<std::array<std::string_view, 4>, kHandActions> kHandStates{{
    {"Pistol_ready_on", "Pistol_two_Ready_on", "Avtomat_ready_on", "Shotgun_Ready_On"},
    {"Pistol_ready_off", "Pistol_two_Ready_Off", "Avtomat_ready_off", "Shotgun_Ready_Off"},
    {"Pistol_ready_fire", "Pistol_two_Ready_Fire", "Avtomat_ready_fire", "Shotgun_Ready_Fire"},
    {"Pistol_ready_reload", "Pistol_two_Ready_Reload", "Avtomat_ready_reload",
     "Shotgun_Ready_Reload"},
    {"Pistol_run_on_02", "Pistol_two_run_Go_02", "Avtomat_run_on_02", "Shotgun_run_go_02"},
    {"Pistol_wait", "Avtomat_wait", "Avtomat_wait", "Avtomat_wait"},
}};

// The state of `action` for `kind`; empty for a kind outside 0 to 3, except that raising
// and lowering treat every unknown kind as the shotgun.
std::string_view HandState(HandAction action, int kind) {
    if ((action == Raise || action == Lower) && (kind < 0 || kind > 2)) kind = 3;
    if (kind < 0 || kind > 3) return {};
    return kHandStates[action][static_cast<std::size_t>(kind)];
}

void PlayHands(UIControl& h, HandAction action) {
    std::string_view state = HandState(action, h.type_weapon);
    if (!state.empty()) hub::PlayState(h.player, state);
}

// Where a switch goes from each kind: the first owned kind of its row.
struct Transition {
    int kind;
    std::string_view state;
};
constexpr std::array<std::array<Transition, 3>, 4> kSwitches{{
    {{{2, "Pistol_Disable_to_Atomat"}, {3, "Pistol_Disabled_to_Shotgun"}, {-1, {}}}},
    {{{2, "Pistol_Two_Disable_to_Atomat"}, {3, "Pistol_Two_Disable_to_Shotgun"}, {-1, {}}}},
    {{{3, "Avtomat_Disabled_to_Shotgun"},
      {0, "Avtomat_Disabled_to Pistol"},
      {1, "Avtomat_Disabled_to Pistol_Two Pistol"}}},
    {{{0, "Shotgun_Disabled_to_Pistol"},
      {1, "Shotgun_Disabled_to_Pistol_Two"},
      {2, "Shotgun_Disabled_to_Avtomat"}}},
}};

bool Owns(const UIControl& h, int kind) {
    switch (kind) {
        case 0:
            return h.Pistol;
        case 1:
            return h.Pistol_Two;
        case 2:
            return h.Avtomat;
        case 3:
            return h.Shotgun;
        default:
            return false;
    }
}

// Takes a kind in hand: its lockout and its shot sound come with it.
void EnterKind(UIControl& h, int kind) {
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

Weapon* RightWeapon(const UIControl& h) { return hub::ComponentOn<Weapon>(h.weapon_berreta); }
Weapon* LeftWeapon(const UIControl& h) { return hub::ComponentOn<Weapon>(h.weapon_berreta_2); }

// Magazine " / " reserve of the weapon in hand; a pair shows the sums of both pistols.
void WriteAmmoCounter(UIControl& h) {
    hub::SetLabel(h.Ammo,
                  hub::PairAmmoText(RightWeapon(h), h.type_weapon == 1 ? LeftWeapon(h) : nullptr));
}

// The paired sub-machine guns have no slides to animate.
bool HasSlides(const UIControl& h) {
    const GameObject* model = h.pistol.get();
    return !model || model->name != "MP5K_R";
}

void SetPulsePicture(UIControl& h, bool drawn) {
    if (Image* picture = hub::ComponentOn<Image>(h.Pulse)) picture->SetEnabled(drawn);
}

void SetFollowCamera(UIControl& h, bool on) {
    if (auto* follow = hub::ComponentOn<PlayerCameraController>(h.camera_p)) follow->SetEnabled(on);
}

// The yaw, in degrees, of the rotation looking from `from` toward `to`.
float YawToward(Vector3 from, Vector3 to) {
    return Quaternion::LookRotation(to - from).eulerAngles().y;
}

constexpr float kAutoAimYawOffset = 7;  // degrees added to the turn toward a held monster
constexpr int kRaisedSpeed = 5;
constexpr int kWalkSpeed = 8;
constexpr int kSprintSpeed = 14;

}  // namespace

void UIControl::READY() {
    auto* view = hub::ComponentOn<ViewController>(player);
    auto* move = hub::ComponentOn<MoveController>(player);

    if (ready_ok) {
        hub::SetShown(btn_switch, hub::CanSwitch(*this));
        hub::SetLabelEnabled(Ammo, false);
        fire_now = false;
        hub::SetShown(Aim, false);
        SetPulsePicture(*this, false);  // the indicator stays active, its picture is not drawn
        ready_ok = false;
        play_animation = true;  // the kind's shot lockout runs from here
        PlayHands(*this, Lower);
        // Online play sends "READY_online" (kind, 0) to every peer at this point.
        hub::SetShown(btn_F, false);
        hub::SetShown(btn_R, false);
        if (view) view->reset_y();
        if (move) move->moveSpeed = kWalkSpeed;
        if (view) {
            view->mouser_Y = false;
            view->ready_num = false;
        }
        SetFollowCamera(*this, true);
        return;
    }

    if (see || see2 || see3 || see4 || see5) {
        Log::Info("See Ready");
        // A selected monster that has been removed gives no turn.
        GameObject* monster = Monster_selected.get();
        GameObject* body = player.get();
        if (monster && body && view)
            view->spot = YawToward(body->transform().position(), monster->transform().position()) +
                         kAutoAimYawOffset;
    }
    hub::SetShown(btn_switch, false);
    if (view) view->reset_y();  // applies the new yaw at once: the view snaps to the monster
    if (move) {
        move->moveSpeed = kRaisedSpeed;
        move->stop_run();
    }
    if (view) {
        view->ready_num = true;
        view->mouser_Y = true;
    }
    WriteAmmoCounter(*this);
    hub::SetLabelEnabled(Ammo, true);
    hub::SetShown(Aim, true);
    SetPulsePicture(*this, true);
    hub::PlaySound(SoundEffects, Sounds, 0);
    SetFollowCamera(*this, false);
    hub::SetShown(btn_F, true);
    hub::SetShown(btn_R, true);
    ready_ok = true;
    hub::SetShown(btn_take, false);
    PlayHands(*this, Raise);
    // Online play sends "READY_online" (kind, 1) to every peer at this point.
}

void UIControl::FIRE() {
    Weapon* right = RightWeapon(*this);
    Weapon* left = type_weapon == 1 ? LeftWeapon(*this) : nullptr;
    int rounds = (right ? right->currentBullets : 0) + (left ? left->currentBullets : 0);

    if (!ready_ok || play_animation || rounds < 1 || play_animation_reload) {
        if (rounds == 0 && !play_animation) {
            if (type_weapon == 0) hub::PlayClip(berreta_top, "NoAmmo");
            RELOAD();
        }
        return;
    }

    play_animation = true;  // the shot lockout
    hub::PlaySound(SoundEffects, Sounds, use_sound_fire);
    // Online play sends "FIRE_Online" (kind) here instead of the shot below, whose
    // receiver fires on every peer; the counter is written after it all the same.
    switch (type_weapon) {
        case 0:
        case 2:
        case 3:
            PlayHands(*this, Shot);
            hub::PlayClip(berreta_top, "fire");
            if (right) right->Fire(false);
            WriteAmmoCounter(*this);
            break;
        case 1:
            Fire_Pistol2 = true;  // the left pistol follows 0.17 to 0.22 s later
            PlayHands(*this, Shot);
            if (HasSlides(*this)) hub::PlayClip(berreta_top, "fire");
            if (right) right->Fire(false);
            WriteAmmoCounter(*this);
            break;
        default:
            break;
    }
}

void UIControl::fire_nows() { fire_now = true; }

void UIControl::fire_stop() { fire_now = false; }

void UIControl::RELOAD() {
    Weapon* right = RightWeapon(*this);
    int reserve = right ? right->bulletsLeft : 0;
    if (type_weapon == 1) {
        // A pair pools its reserve and splits it evenly on every press; an odd round is lost.
        Weapon* left = LeftWeapon(*this);
        reserve += left ? left->bulletsLeft : 0;
        if (right) right->bulletsLeft = reserve / 2;
        if (left) left->bulletsLeft = reserve / 2;
    }
    if (!ready_ok || reserve < 1 || play_animation_reload) return;

    // Online play sends "RELOAD_Online" (kind) to every peer at this point.
    hub::SetShown(btn_ready, false);
    hub::SetShown(btn_F, false);
    hub::SetShown(btn_R, false);
    play_animation_reload = true;
    hub::PlaySound(SoundEffects, Sounds, 2);
    switch (type_weapon) {
        case 0:
            PlayHands(*this, Reload);
            hub::PlayClip(berreta_top, "reload");
            break;
        case 1:
            PlayHands(*this, Reload);
            if (HasSlides(*this)) {
                hub::PlayClip(berreta_top, "reload");
                hub::PlayClip(berreta_top_2, "reload");
            }
            break;
        case 2:
        case 3:
            PlayHands(*this, Reload);
            break;
        default:
            fire_now = false;
            return;
    }
    if (right) right->Reload();
    if (type_weapon == 1)
        if (Weapon* left = LeftWeapon(*this)) left->Reload();
    WriteAmmoCounter(*this);
    fire_now = false;  // a held fire button stops firing
}

void UIControl::RUN() {
    if (ready_ok) return;
    // Online play hides the ready and reload buttons, sends "RUN_Online" (kind) and
    // leaves the rest to its receiver on every peer.
    ready_ok = true;
    PlayHands(*this, Sprint);
    if (auto* move = hub::ComponentOn<MoveController>(player)) {
        move->begin_now = true;
        move->moveSpeed = kSprintSpeed;
        hub::SetShown(move->run, false);
    }
    hub::SetShown(btn_ready, false);
    hub::SetShown(btn_R, false);
}

void UIControl::switchweapon() {
    // Online play sends "switchweapon_online" (kind) instead, which switches every peer.
    hub::SetShown(btn_switch, false);
    hub::SetShown(btn_ready, false);
    hub::SetShown(btn_F, false);
    hub::SetShown(btn_R, false);
    play_animation_switch = true;
    hub::PlaySound(SoundEffects, Sounds, 6);
    if (type_weapon < 0 || type_weapon > 3) return;
    for (const Transition& next : kSwitches[static_cast<std::size_t>(type_weapon)]) {
        if (next.kind < 0 || !Owns(*this, next.kind)) continue;
        hub::PlayState(player, next.state);
        EnterKind(*this, next.kind);
        return;
    }
    // Nothing else owned: the switch runs its 0.7 s and shows the same weapon again.
}

void UIControl::Start_now_anim() { PlayHands(*this, Idle); }

}  // namespace drav
