// The weapon actions of both hub classes. UIControl adds the auto-aim turn when the
// weapon comes up; UIControl_Online has no auto-aim.

#include "core/ui_control.h"
#include "core/ui_control_online.h"
#include "core/weapon_actions.h"
#include "platform/log/log.h"
#include "platform/math/quaternion.h"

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
        return;
    }
    if (see || see2 || see3 || see4 || see5) {
        Log::Info("See Ready");
        // The committed yaw turns toward the held monster; a removed one gives no turn.
        GameObject* monster = Monster_selected.get();
        GameObject* body = player.get();
        auto* view = hub::ComponentOn<ViewController>(player);
        if (monster && body && view)
            view->spot = YawToward(body->transform().position(), monster->transform().position()) +
                         kAutoAimYawOffset;
    }
    hub::RaiseWeapon(*this);
}

void UIControl::fire_nows() { fire_now = true; }
void UIControl::fire_stop() { fire_now = false; }
void UIControl::RELOAD() { hub::ReloadAction(*this); }
void UIControl::RUN() { hub::RunAction(*this); }
void UIControl::switchweapon() { hub::SwitchAction(*this); }
void UIControl::Start_now_anim() { hub::PlayHands(*this, hub::HandAction::Idle); }

void UIControl_Online::READY() {
    if (ready_ok)
        hub::LowerWeapon(*this);
    else
        hub::RaiseWeapon(*this);
}

void UIControl_Online::FIRE() { hub::FireAction(*this); }
void UIControl_Online::fire_nows() { fire_now = true; }
void UIControl_Online::fire_stop() { fire_now = false; }
void UIControl_Online::RELOAD() { hub::ReloadAction(*this); }
void UIControl_Online::RUN() { hub::RunAction(*this); }
void UIControl_Online::switchweapon() { hub::SwitchAction(*this); }
void UIControl_Online::Start_now_anim() { hub::PlayHands(*this, hub::HandAction::Idle); }

}  // namespace drav
