#pragma once

#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace drav {

/// A bar with a handle showing which part of a longer content is in view; dragging the
/// handle scrolls. Also serves as a plain gauge (a health bar sets `size`).
class Scrollbar : public Selectable {
  public:
    using Direction = SlideDirection;

    Direction direction = Direction::BottomToTop;
    /// The handle's length as a fraction of the bar, 0..1.
    float size = 0.2f;
    /// Called with the new value whenever it changes.
    UiEvent<float> onValueChanged;
    /// The handle; its anchors follow value and size.
    Ref<RectTransform> handleRect;

    /// The position of the handle along the bar, 0..1.
    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);

    bool TakesDrag() const override { return true; }
    void OnDrag(const PointerEventData& e) override;
    void Awake() override { UpdateVisuals(); }
    /// Moves the handle's anchors to value and size.
    void UpdateVisuals();

  private:
    bool vertical() const { return IsVertical(direction); }
    bool reversed() const { return IsReversed(direction); }
    void Set(float v, bool notify);

    float value_ = 0;
};

}  // namespace drav
