/*
 * Answers whether a widget is drawn, how it is clipped and whether a screen point hits it. Each
 * answer is worked out afresh by walking from the widget's own object up through its parents, so
 * nothing needs refreshing when the tree changes.
 */
#include "platform/ui/graphic.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace drav {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return Canvas::RootOf(transform()); }

bool Graphic::isDrawn() const {
    if (!isActiveAndEnabled()) return false;
    Canvas* root = nullptr;
    for (Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) {
            if (!c->isActiveAndEnabled()) return false;
            root = c;
        }
    // A widget with no canvas on or above it is not drawn.
    return root != nullptr;
}

std::optional<Rect> Graphic::clipRect() const {
    std::optional<Rect> clip;
    for (Transform* t = &transform(); t; t = t->parent()) {
        GameObject& o = t->gameObject();
        auto* mask = o.GetComponent<RectMask>();
        auto* rt = o.GetComponent<RectTransform>();
        if (!mask || !mask->isActiveAndEnabled() || !rt) continue;
        // This is the bounding box, so a rotated mask clips more loosely here than in Contains,
        // which tests the mask's true shape.
        Rect r = rt->ScreenRect();
        if (clip) {
            float x0 = std::max(clip->xMin(), r.xMin()), y0 = std::max(clip->yMin(), r.yMin());
            float x1 = std::min(clip->xMax(), r.xMax()), y1 = std::min(clip->yMax(), r.yMax());
            // Masks spanning x 0..100 and 60..200 leave 60..100. Disjoint ones get size 0, which
            // still means "clip everything", unlike an empty optional.
            r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        clip = r;
    }
    return clip;
}

// Purely geometric: enabled state, canvases and raycastTarget are not consulted.
bool Graphic::Contains(Vector2 screen) const {
    RectTransform* rt = rectTransform();
    if (!rt || !rt->ContainsScreenPoint(screen)) return false;
    for (Transform* t = &transform(); t; t = t->parent()) {
        GameObject& o = t->gameObject();
        auto* mask = o.GetComponent<RectMask>();
        if (!mask || !mask->isActiveAndEnabled()) continue;
        auto* mrt = o.GetComponent<RectTransform>();
        if (mrt && !mrt->ContainsScreenPoint(screen)) return false;
    }
    return true;
}

}  // namespace drav
