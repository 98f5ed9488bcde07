#pragma once

// How the mission components reach the level hub: its component on the "UI" object.

#include "core/level_hub.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

#include <string_view>

namespace drav::missions {

/// Finds `name` when the scene left the reference empty: a reference the level wired
/// itself is kept, so a hub hidden at creation can still be handed over.
void FindIfUnset(Ref<GameObject>& field, std::string_view name);

}  // namespace drav::missions
