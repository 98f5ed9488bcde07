#pragma once

#include "platform/math/vector3.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/pointer_handler.h"

namespace drav {

class Image;

/// A fixed on-screen joystick driven by the pointer events of its background image; it
/// reports the pushed direction in `InputDirection` for whoever wants it.
class MoveJoystick : public Component, public PointerHandler {
  public:
    Ref<Image> bgJoystickImg;  ///< Its own background image.
    Ref<Image> joystickImg;    ///< The knob, the image of its first child.
    Vector3 InputDirection;    ///< The pushed direction in x and z, at most 1 long.

    /// Finds the two images and clears the direction.
    void Start() override;

    /// A press runs the drag step.
    void OnPointerDown(const PointerEventData& e) override;
    /// The finger's position relative to the background gives the direction and the knob.
    void OnDrag(const PointerEventData& e) override;
    /// The lift clears the direction and centres the knob.
    void OnPointerUp(const PointerEventData& e) override;
    bool TakesDrag() const override { return true; }
};

}  // namespace drav
