/*
 * Keeps the object's camera off while at least one listed panel is active in the hierarchy, and on
 * otherwise.
 */
#include "content/missions/radar_cover.h"

#include "platform/graphics/camera.h"
#include "platform/scene/game_object.h"

#include <algorithm>

namespace drav::content {

void RadarCover::LateUpdate() {
    auto* view = gameObject().GetComponent<Camera>();
    if (!view) return;
    const bool covered = std::any_of(panels.begin(), panels.end(), [](const Ref<GameObject>& p) {
        const GameObject* panel = p.get();
        return panel && panel->activeInHierarchy();
    });
    // Enabled must be the opposite of covered, so equal values mean a switch is due.
    if (view->enabled() == covered) view->SetEnabled(!covered);
}

}  // namespace drav::content
