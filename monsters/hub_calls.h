#pragma once

#include "core/level_hub.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav::monsters {

/// The level hub on the object `ui`, or null (logged once) when the object or its hub is
/// missing. Monsters, spawners and zone volumes reach the hub this way.
inline LevelHub* HubOn(const Ref<GameObject>& ui) {
    GameObject* obj = ui.get();
    LevelHub* hub = obj ? obj->GetComponent<LevelHub>() : nullptr;
    if (!hub) ReportNullRef("drav::LevelHub");
    return hub;
}

}  // namespace drav::monsters
