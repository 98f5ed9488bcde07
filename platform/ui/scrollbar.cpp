/*
 * Keeps a handle's anchors in step with a value and turns drags into value changes. Set clamps,
 * stores and redraws before it notifies, so listeners find the bar up to date.
 */
#include "platform/ui/scrollbar.h"

#include "platform/scene/game_object.h"

namespace drav {

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::Set(float v, bool notify) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    float s = size < 0 ? 0 : (size > 1 ? 1 : size);
    // The handle travels over the part it does not cover: value 0.25 with size 0.2 spans 0.2..0.4,
    // or 0.6..0.8 when reversed.
    float lo = value_ * (1 - s);
    if (reversed()) lo = 1 - lo - s;
    if (vertical()) {
        handle->anchorMin.y = lo;
        handle->anchorMax.y = lo + s;
    } else {
        handle->anchorMin.x = lo;
        handle->anchorMax.x = lo + s;
    }
}

void Scrollbar::OnDrag(const PointerEventData& e) {
    auto* rt = gameObject().GetComponent<RectTransform>();
    Vector2 now, before;
    if (!rt || !rt->ScreenToLocal(e.position, now) ||
        !rt->ScreenToLocal(e.position - e.delta, before))
        return;
    Rect r = rt->rect();
    // Dividing by the free length keeps the handle under the finger: 40 units on a 200-unit bar of
    // size 0.2 add 0.25.
    float track = (vertical() ? r.height : r.width) * (1 - size);
    if (track <= 0) return;
    float moved = vertical() ? now.y - before.y : now.x - before.x;
    SetValue(value_ + (reversed() ? -moved : moved) / track);
}

}  // namespace drav
