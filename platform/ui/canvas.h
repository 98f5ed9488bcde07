#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui_types.h"

namespace drav {

/// A screen-space surface for widgets: one unit is one pixel divided by `scaleFactor`,
/// the origin is the screen centre, x right, y up. The component's enabled switch turns
/// drawing on and off; hit-testing needs an enabled GraphicRaycaster on the same object.
/// Widgets belong to the topmost canvas above them; a nested canvas only adds its own
/// drawing switch for its part of the tree.
class Canvas : public Component {
  public:
    /// Screen pixels per canvas unit (set by a CanvasScaler when there is one).
    float scaleFactor = 1;
    /// Canvases with a higher order draw on top and are hit-tested first.
    int sortingOrder = 0;

    /// The canvas area in canvas units: the screen size divided by the scale factor.
    Vector2 size() const;
    /// The canvas area as a rectangle around the origin.
    Rect rect() const;
    /// A screen point (pixels, origin bottom-left) in canvas units.
    Vector2 ScreenToCanvas(Vector2 screen) const;
    Vector2 CanvasToScreen(Vector2 point) const;
    /// Whether widgets on this canvas take touches: its GraphicRaycaster is enabled.
    bool hitTesting() const;
    /// Whether this canvas is the top of its tree (no canvas above it).
    bool isRootCanvas() const;
    /// The topmost canvas on `t`'s object or above it; null when there is none.
    static Canvas* RootOf(const Transform& t);
    /// Creation order among canvases; breaks ties of sortingOrder.
    long creationOrder() const { return order_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    long order_ = 0;
};

}  // namespace drav
