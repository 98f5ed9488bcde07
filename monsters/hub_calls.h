#pragma once

#include "core/ui_control.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav::monsters {

/// The level hub on the object `ui`, or null (logged once) when the object or its hub is
/// missing. Monsters, spawners and zone volumes reach the hub this way.
inline UIControl* HubOn(const Ref<GameObject>& ui) {
    GameObject* obj = ui.get();
    UIControl* hub = obj ? obj->GetComponent<UIControl>() : nullptr;
    if (!hub) ReportNullRef("UIControl");
    return hub;
}

}  // namespace drav::monsters
