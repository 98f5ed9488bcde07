/*
 * Lights or darkens a lamp's glass and its child lights to follow the generator's complite flag,
 * polled every late update. A missing generator counts as not complete.
 */
#include "content/missions/repair_lamp.h"

#include "missions/generate.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/scene/game_object.h"

namespace drav::content {

void RepairLamp::Start() { Show(false); }

void RepairLamp::LateUpdate() {
    const generate* g = generator.get();
    Show(g && g->complite);
}

void RepairLamp::Show(bool on) {
    // shown_ starts true, so the first Show(false) from Start passes this check and really darkens
    // the lamp.
    if (on == shown_) return;
    shown_ = on;
    if (auto* glass = gameObject().GetComponent<MeshRenderer>())
        glass->color = on ? Color::white() : Color{0.12f, 0.12f, 0.12f};
    for (int i = 0; i < transform().childCount(); ++i)
        if (auto* light = transform().GetChild(i)->gameObject().GetComponent<Light>())
            light->intensity = on ? intensity : 0;
}

}  // namespace drav::content
