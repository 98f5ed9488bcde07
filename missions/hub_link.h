#pragma once

// How the mission components reach the level hub: its component on the "UI" object.

#include "core/level_hub.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

#include <string_view>

namespace drav::missions {

/// The level hub on `hubObject`, or null (one log line) when the object or its hub is gone.
LevelHub* HubOf(const Ref<GameObject>& hubObject);

/// Finds `name` when the scene left the reference empty: a reference the level wired
/// itself is kept, so a hub hidden at creation can still be handed over.
void FindIfUnset(Ref<GameObject>& field, std::string_view name);

}  // namespace drav::missions
