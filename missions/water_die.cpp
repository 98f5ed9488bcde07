#include "missions/water_die.h"

#include "core/level_hub.h"
#include "missions/hub_link.h"
#include "platform/kit/scene_kit.h"
#include "platform/physics/collider.h"

namespace drav {

void water_die::Start() { missions::FindIfUnset(UIControl, "UI"); }

void water_die::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    LevelHub* hub = kit::ComponentOf<LevelHub>(UIControl);
    if (!hub) return;
    // Drowning always ends the local player's control the single-player way.
    hub->LocalPlayerDeath();
}

}  // namespace drav
