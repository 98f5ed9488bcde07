#pragma once

// How the monsters reach the level hub: through the object "UI" and its UIControl, and
// the two hub operations a monster's blow and grab call.

#include "core/hub_steps.h"
#include "core/ui_control.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav::monsters {

/// The hub on the object `ui`, or null (logged once) when the object or its hub is missing.
inline UIControl* HubOn(const Ref<GameObject>& ui) {
    GameObject* obj = ui.get();
    UIControl* hub = obj ? obj->GetComponent<UIControl>() : nullptr;
    if (!hub) ReportNullRef("UIControl");
    return hub;
}

/// The hub's pain cry of a blow. The interaction actions give the hub its own
/// `PainSound()`; until it is there the same cry is played through the hub's sounds.
template <class Hub>
void HubPainSound(Hub& hub) {
    if constexpr (requires { hub.PainSound(); })
        hub.PainSound();
    else
        hub::PainCry(hub);
}

/// Starts the hub's attention sequence (a monster holds the player). The hub's
/// `Attention()` comes with the interaction actions; without it the grab is only logged.
template <class Hub>
void HubAttention(Hub& hub) {
    if constexpr (requires { hub.Attention(); })
        hub.Attention();
    else
        Log::WarnOnce("monster-attention", "monster: the hub has no attention sequence yet");
}

}  // namespace drav::monsters
