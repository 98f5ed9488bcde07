/*
 * Maps a pointer position to a value and the value back to anchors. Touches, drags and setters
 * meet in Set, which constrains, stores, redraws and then notifies. Reversal is applied in
 * SetFromPointer and again in UpdateVisuals, so value_ itself does not depend on the direction.
 */
#include "platform/ui/slider.h"

#include "platform/scene/game_object.h"

#include <cmath>

namespace drav {

float Slider::Constrain(float v) const {
    // The bounds may be given either way round: a slider from 10 to 0 still clamps to 0..10.
    float lo = minValue < maxValue ? minValue : maxValue;
    float hi = minValue < maxValue ? maxValue : minValue;
    v = v < lo ? lo : (v > hi ? hi : v);
    return wholeNumbers ? std::nearbyint(v) : v;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    v = Constrain(v);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

float Slider::normalizedValue() const {
    float range = maxValue - minValue;
    return range == 0 ? 0 : (value_ - minValue) / range;
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }

// In a slider 200 wide, a point 50 from the left edge is n = 0.25; over a range of 0..8 that gives
// 2, or 6 when reversed.
void Slider::SetFromPointer(Vector2 screen) {
    auto* rt = gameObject().GetComponent<RectTransform>();
    Vector2 local;
    if (!rt || !rt->ScreenToLocal(screen, local)) return;
    Rect r = rt->rect();
    float length = vertical() ? r.height : r.width;
    if (length <= 0) return;
    float n = vertical() ? (local.y - r.y) / length : (local.x - r.x) / length;
    n = n < 0 ? 0 : (n > 1 ? 1 : n);
    SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    // The base call counts the press, which the pressed tint depends on.
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) { SetFromPointer(e.position); }

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    float at = reversed() ? 1 - n : n;
    if (RectTransform* fill = fillRect.get()) {
        if (vertical()) {
            // A reversed fill grows from the far end: at n = 0.25 it spans 0.75..1.
            fill->anchorMin.y = reversed() ? at : 0;
            fill->anchorMax.y = reversed() ? 1 : at;
        } else {
            fill->anchorMin.x = reversed() ? at : 0;
            fill->anchorMax.x = reversed() ? 1 : at;
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        if (vertical())
            handle->anchorMin.y = handle->anchorMax.y = at;
        else
            handle->anchorMin.x = handle->anchorMax.x = at;
    }
}

}  // namespace drav
