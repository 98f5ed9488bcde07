#pragma once

// How the mission components reach the level hub: its component on the "UI" object and
// the two hub actions the generators call.

#include "core/ui_control.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

#include <string_view>

namespace drav::missions {

/// The level hub on `hubObject`, or null (one log line) when the object or its hub is gone.
drav::UIControl* HubOf(const Ref<GameObject>& hubObject);

/// Finds `name` when the scene left the reference empty: a reference the level wired
/// itself is kept, so a hub hidden at creation can still be handed over.
void FindIfUnset(Ref<GameObject>& field, std::string_view name);

/// The hub's take action on its pending interaction code.
template <class Hub>
void Take(Hub& hub) {
    // The take action joins the hub with the interaction handlers; until then the
    // pending code stays for it.
    if constexpr (requires { hub.take(); })
        hub.take();
    else
        Log::WarnOnce("hub-take", "the level hub has no take action yet");
}

/// The hub's action that gives the player the controls back.
template <class Hub>
void Cancel(Hub& hub) {
    // Joins with the interaction handlers, as the take action does.
    if constexpr (requires { hub.Cancel(); })
        hub.Cancel();
    else
        Log::WarnOnce("hub-cancel", "the level hub has no cancel action yet");
}

}  // namespace drav::missions
