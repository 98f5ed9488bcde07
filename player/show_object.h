#pragma once

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

/// Shows or hides a scene object; a missing one is skipped.
inline void ShowObject(const Ref<GameObject>& obj, bool on) {
    if (GameObject* o = obj.get()) o->SetActive(on);
}

}  // namespace drav
