#pragma once

#include "platform/math/vector3.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

/// A finger's state as the widgets it touches see it. Positions are screen pixels with
/// the origin at the bottom-left, as in the touch list.
struct PointerEventData {
    int fingerId = 0;
    Vector2 position;             ///< where the finger is now
    Vector2 delta;                ///< motion since the previous frame
    Vector2 pressPosition;        ///< where it went down
    bool dragging = false;        ///< moved past the drag threshold
    Ref<GameObject> pressTarget;  ///< the object that took the press, if any
};

/// Implemented by components that take pointer events (buttons, sliders, joysticks).
/// The UI system sends them only while the component is enabled on an active object.
/// A press goes to the nearest object, from the touched widget up through its parents,
/// with a component that takes presses; a drag to the nearest one that takes drags.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    /// A finger went down on this widget.
    virtual void OnPointerDown(const PointerEventData&) {}
    /// The finger that went down here lifted (or was cancelled), wherever it is now.
    virtual void OnPointerUp(const PointerEventData&) {}
    /// The finger that went down here lifted over it.
    virtual void OnPointerClick(const PointerEventData&) {}
    /// The finger started dragging (past the threshold).
    virtual void OnBeginDrag(const PointerEventData&) {}
    /// The finger moved while dragging this widget.
    virtual void OnDrag(const PointerEventData&) {}
    /// The drag ended with the finger's lift.
    virtual void OnEndDrag(const PointerEventData&) {}

    /// Whether this handler takes presses (down, up, click).
    virtual bool TakesPress() const { return true; }
    /// Whether this handler takes drags.
    virtual bool TakesDrag() const { return false; }
    /// False while the handler refuses input (a non-interactable control).
    virtual bool AcceptsPointer() const { return true; }
};

}  // namespace drav
