#pragma once

// Small steps the menu components repeat on the scene objects they are linked to. A link
// that is null leaves the step inert with one diagnostic line.

#include "platform/anim/animation_player.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

#include <string_view>

namespace drav::menu_parts {

/// Shows or hides a linked object.
inline void Show(const Ref<GameObject>& obj, bool on) {
    if (GameObject* o = obj.get())
        o->SetActive(on);
    else
        ReportNullRef("GameObject");
}

/// The first component of type T on a linked object, or null.
template <class T>
T* ComponentOf(const Ref<GameObject>& obj) {
    GameObject* o = obj.get();
    return o ? o->GetComponent<T>() : nullptr;
}

/// Plays a state on the animation player of a linked object.
inline void PlayState(const Ref<GameObject>& obj, std::string_view state) {
    if (auto* anim = ComponentOf<AnimationPlayer>(obj))
        anim->Play(state);
    else
        ReportNullRef("AnimationPlayer");
}

}  // namespace drav::menu_parts
