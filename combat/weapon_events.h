#pragma once

#include "platform/scene/component.h"

#include <string_view>

namespace drav {

/// Hands the events of the animation player on this object to the weapon models below
/// it: an event named "DoReload", "PlayShootSound" or "AimDownSights" calls that method
/// of each `Weapon` below that is shown and enabled (the model in hand, both of a pair);
/// hidden models are left alone. The motion's states say when: the shot's kick sends the
/// spent case, the reload's dip the weapon's own reload, the raise its settling in place.
/// On another player's networked copy only "DoReload" is handed on.
class WeaponEvents : public Component {
  public:
    /// Listens to the animation player on this object (none: nothing to hand on).
    void Awake() override;
    /// Calls the method `event` names on the shown weapons; returns how many were called
    /// (0 for any other name).
    int Dispatch(std::string_view event);
};

}  // namespace drav
