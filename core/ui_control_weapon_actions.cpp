// The weapon actions of both hub classes. UIControl adds the auto-aim turn when the
// weapon comes up; UIControl_Online has no auto-aim.

#include "core/ui_control.h"
#include "core/ui_control_online.h"
#include "core/weapon_actions.h"
#include "platform/kit/scene_kit.h"
#include "platform/log/log.h"
#include "platform/math/quaternion.h"
#include "player/view_controller.h"

namespace drav {
namespace {

constexpr float kAutoAimYawOffset = 7;  // degrees added to the turn toward a held monster

// The yaw, in degrees, of the rotation looking from `from` toward `to`.
float YawToward(Vector3 from, Vector3 to) {
    return Quaternion::LookRotation(to - from).eulerAngles().y;
}

}  // namespace

void UIControl::READY() {
    if (ready_ok) {
        hub::LowerWeapon(*this);
        // Online play sends "READY_online" (kind, 0) to every peer at this point.
        hub::LowerWeaponControls(*this);
        return;
    }
    if (see || see2 || see3 || see4 || see5) {
        Log::Info("See Ready");
        // The committed yaw turns toward the held monster; a removed one gives no turn.
        GameObject* monster = Monster_selected.get();
        GameObject* body = player.get();
        auto* view = kit::ComponentOf<ViewController>(player);
        if (monster && body && view)
            view->spot = YawToward(body->transform().position(), monster->transform().position()) +
                         kAutoAimYawOffset;
    }
    hub::RaiseWeapon(*this);
    // Online play sends "READY_online" (kind, 1) to every peer at this point.
}

void UIControl::fire_nows() { fire_now = true; }
void UIControl::fire_stop() { fire_now = false; }

void UIControl::RELOAD() {
    if (!hub::ReloadAllowed(*this)) return;
    // Online play sends "RELOAD_Online" (kind) to every peer at this point.
    hub::ReloadWeapons(*this);
}

void UIControl::RUN() {
    if (ready_ok) return;
    // Online play hides the ready and reload buttons, sends "RUN_Online" (kind) and
    // leaves the sprint to its receiver on every peer.
    hub::SprintAction(*this);
}

void UIControl::switchweapon() {
    // Online play sends "switchweapon_online" (kind) instead, which switches every peer.
    hub::SwitchAction(*this);
}

void UIControl::Start_now_anim() { hub::PlayHands(*this, hub::HandAction::Idle); }

void UIControl_Online::READY() {
    if (ready_ok) {
        hub::LowerWeapon(*this);
        hub::LowerWeaponControls(*this);
    } else {
        hub::RaiseWeapon(*this);
    }
}

void UIControl_Online::FIRE() { hub::FireAction(*this); }
void UIControl_Online::fire_nows() { fire_now = true; }
void UIControl_Online::fire_stop() { fire_now = false; }
void UIControl_Online::RELOAD() { hub::ReloadAction(*this); }
void UIControl_Online::RUN() { hub::RunAction(*this); }
void UIControl_Online::switchweapon() { hub::SwitchAction(*this); }
void UIControl_Online::Start_now_anim() { hub::PlayHands(*this, hub::HandAction::Idle); }

}  // namespace drav
