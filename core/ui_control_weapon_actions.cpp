// The weapon actions of UIControl_Online. UIControl's own forms, with the auto-aim turn
// when the weapon comes up and its online sends, are with its online calls.

#include "core/ui_control.h"
#include "core/ui_control_online.h"
#include "core/weapon_actions.h"

namespace drav {

void UIControl_Online::READY() {
    if (ready_ok) {
        hub::LowerWeapon(*this);
        hub::LowerWeaponControls(*this);
    } else {
        hub::RaiseWeapon(*this);
    }
}

void UIControl_Online::FIRE() { hub::FireAction(*this); }
void UIControl_Online::RELOAD() { hub::ReloadAction(*this); }
void UIControl_Online::RUN() { hub::RunAction(*this); }
void UIControl_Online::switchweapon() { hub::SwitchAction(*this); }

}  // namespace drav
