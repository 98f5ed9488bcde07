/*
 * Maps between screen pixels and canvas units and finds which canvas a widget belongs to. All
 * conversions go through Scale, so size, rect and both point mappings agree with each other.
 * Enabling registers the canvas with the UiSystem and disabling takes it out again.
 */
#include "platform/ui/canvas.h"

#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/ui_system.h"

namespace drav {

namespace {
long g_nextCanvas = 0;
// A zero or negative factor counts as 1, which keeps the divisions below defined.
float Scale(const Canvas& c) { return c.scaleFactor > 0 ? c.scaleFactor : 1; }
}  // namespace

Canvas* Canvas::RootOf(const Transform& t) {
    Canvas* root = nullptr;
    // The walk goes on after a hit, so the last canvas found, the topmost, wins.
    for (const Transform* at = &t; at; at = at->parent())
        if (Canvas* c = at->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

Vector2 Canvas::size() const {
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) /
           Scale(*this);
}

Rect Canvas::rect() const {
    Vector2 s = size();
    return {-s.x / 2, -s.y / 2, s.x, s.y};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
    Vector2 centre(static_cast<float>(Screen::width()) / 2,
                   static_cast<float>(Screen::height()) / 2);
    // On a 1920 × 1080 screen at scale 2, pixel (1920, 1080) becomes (960, 540) / 2 = (480, 270),
    // the upper right corner of rect().
    return (screen - centre) / Scale(*this);
}

Vector2 Canvas::CanvasToScreen(Vector2 point) const {
    Vector2 centre(static_cast<float>(Screen::width()) / 2,
                   static_cast<float>(Screen::height()) / 2);
    return centre + point * Scale(*this);
}

bool Canvas::hitTesting() const {
    auto* r = gameObject().GetComponent<GraphicRaycaster>();
    return r && r->isActiveAndEnabled();
}

bool Canvas::isRootCanvas() const {
    for (Transform* at = transform().parent(); at; at = at->parent())
        if (at->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Awake() { order_ = ++g_nextCanvas; }

void Canvas::OnEnable() { Engine::Current().Service<UiSystem>().Register(*this); }

void Canvas::OnDisable() {
    // Unlike OnEnable, this accepts that there may be no UiSystem.
    if (auto* ui = Engine::Current().FindService<UiSystem>()) ui->Unregister(*this);
}

}  // namespace drav
