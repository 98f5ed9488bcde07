#pragma once

#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"

namespace drav {

/// Tints of a control's target graphic by state; the renderer multiplies the graphic's
/// own colour by the current one.
struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor = Color::Bytes(200, 200, 200);
    Color disabledColor = Color::Bytes(200, 200, 200, 128);
};

/// Base of the controls a finger operates. A non-interactable control takes no pointer
/// events, and touches pass through it to what lies below.
class Selectable : public Component, public PointerHandler {
  public:
    bool interactable = true;
    /// The graphic tinted by the control's state; usually its own picture.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    /// Whether some finger that went down on it is still down.
    bool isPressed() const { return pressCount_ > 0; }
    /// The tint for the current state.
    Color tintColor() const;

    bool AcceptsPointer() const override { return interactable; }
    void OnPointerDown(const PointerEventData&) override { ++pressCount_; }
    void OnPointerUp(const PointerEventData&) override {
        if (pressCount_ > 0) --pressCount_;
    }
    void OnDisable() override { pressCount_ = 0; }

  private:
    int pressCount_ = 0;
};

}  // namespace drav
