#pragma once

#include "platform/scene/engine.h"
#include "platform/scene/ref.h"
#include "platform/ui/pointer_handler.h"

#include <map>
#include <vector>

namespace drav {

class Canvas;
class Graphic;
class InputField;

/// The widget side of the frame: at the input phase it lays the canvases out, feeds the
/// text typed since the last frame to the focused input field, then sends each touch's
/// pointer events to the widget it went down on (a tap that ends an edit comes after the
/// keys typed before it). The raw touch list is left as it was, so the movement and
/// look controllers still see every finger.
///
/// Routing: a finger that goes down hits the topmost graphic under it that is drawn, is
/// a raycast target, lies inside every RectMask above it and is not part of a
/// non-interactable control, on a canvas that is enabled and hit-testing. Canvases go by
/// sortingOrder, then creation; inside a canvas later siblings and children draw over
/// earlier ones. From the graphic up, the nearest object with a handler taking presses
/// gets down, up and click (click only if the finger lifts over it again); the nearest
/// taking drags gets the drags. A graphic with no handler above it swallows the touch.
/// One widget per finger, for as long as the finger stays down. Events reach only the
/// handlers enabled on active objects at that moment: a widget hidden while a finger
/// holds it misses the lift.
class UiSystem final : public EngineService {
  public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    /// Root canvases that are enabled, in drawing order.
    std::vector<Canvas*> canvases() const;
    /// Every graphic that is drawn, back to front (also brings layouts up to date).
    std::vector<Graphic*> DrawOrder();
    /// The graphic a finger going down at `screen` would hit, or null.
    Graphic* Raycast(Vector2 screen);
    /// Whether `fingerId` went down on a widget and is still down.
    bool IsFingerOnWidget(int fingerId) const;
    /// Whether some widget would catch a touch at `screen`.
    bool IsOverWidget(Vector2 screen) { return Raycast(screen) != nullptr; }

    /// The input field taking typed text, or null.
    InputField* focusedField() const;
    /// Gives the typing focus to `field` (null: to none), ending the previous edit.
    void SetFocus(InputField* field);

    /// Pixels a finger must travel before a drag starts for a handler other than the
    /// one it pressed (a list that scrolls under its buttons).
    float dragThreshold = 10;

    /// Applies canvas scalers, layout groups and scroll views (done at input and before
    /// drawing; call it after building widgets to read their final positions).
    void Refresh();

    /// Called by canvases as they are enabled and disabled.
    void Register(Canvas& c);
    void Unregister(Canvas& c);

  private:
    struct Finger {
        Ref<GameObject> press;
        Ref<GameObject> drag;
        Vector2 pressPosition;
        Vector2 lastPosition;
        bool dragging = false;
        bool pressLive = false;  // the press handler still takes this finger
    };
    void Route();
    void Type();
    void Down(const Touch& t);
    void Move(Finger& f, const Touch& t);
    void Up(Finger& f, const Touch& t, bool cancelled);
    void CollectGraphics(std::vector<Graphic*>& out, bool forHits);
    PointerEventData Event(const Finger& f, const Touch& t) const;

    Engine& engine_;
    Engine::HookId hook_;
    std::vector<Ref<Canvas>> canvases_;
    std::map<int, Finger> fingers_;
    Ref<InputField> focused_;
};

}  // namespace drav
