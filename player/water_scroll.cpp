/*
 * The offset is computed from the absolute clock, speed times time, so the frame rate does not
 * change the pace; without a renderer Update does nothing.
 */
#include "player/water_scroll.h"

#include "platform/graphics/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"

namespace drav {

void WaterScroll::Start() {
    if (!WaterRenderer) WaterRenderer = gameObject().GetComponent<MeshRenderer>();
}

void WaterScroll::Update() {
    MeshRenderer* r = WaterRenderer.get();
    if (!r) return;
    const float t = Time::time();
    r->SetTextureOffset(name1, {t * scrollSpeed1, 0});
    r->SetTextureOffset(name2, {t * scrollSpeed2, 0});
}

}  // namespace drav
