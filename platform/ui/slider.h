#pragma once

#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace drav {

/// A value between minValue and maxValue set by touching or dragging along the control:
/// the finger's position across the slider's rectangle picks the value.
class Slider : public Selectable {
  public:
    using Direction = SlideDirection;

    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    /// Rounds the value to whole numbers.
    bool wholeNumbers = false;
    /// Called with the new value whenever it changes.
    UiEvent<float> onValueChanged;
    /// The filled part and the knob; their anchors follow the value.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float value() const { return value_; }
    /// Clamps (and rounds with wholeNumbers), stores and calls onValueChanged if changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// The value as a fraction of the range, 0..1.
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    bool TakesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void Awake() override { UpdateVisuals(); }

  private:
    bool vertical() const { return IsVertical(direction); }
    bool reversed() const { return IsReversed(direction); }
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(Vector2 screen);
    void UpdateVisuals();

    float value_ = 0;
};

}  // namespace drav
