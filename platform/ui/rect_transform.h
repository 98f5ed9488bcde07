#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui_types.h"

#include <array>
#include <optional>

namespace drav {

class Canvas;

/// The rectangle of a widget inside its parent's rectangle. Anchors are fractions of the
/// parent rectangle (min = max: a fixed point; apart: the edges stretch with the parent),
/// the pivot is a fraction of this rectangle, and the anchored position is the pivot's
/// offset from the anchor point. The object's Transform local position is kept equal to
/// that: writing the local position directly (as the joysticks do) moves the widget the
/// same as SetAnchoredPosition. Units are those of the canvas.
class RectTransform : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    /// Size minus the anchored part of the parent's size (with equal anchors: the size).
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    enum class Axis { Horizontal, Vertical };
    /// Sets sizeDelta so that the size along `axis` is `size` at the current parent size.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// The same along both axes.
    void SetSize(Vector2 size);
    /// The rectangle in local units, relative to the pivot.
    Rect rect() const;
    /// The width and height of rect().
    Vector2 size() const { return rect().size(); }

    /// The topmost canvas above (or on) this object; null when there is none.
    Canvas* rootCanvas() const;
    /// A point of this widget's local space in root-canvas units, through every parent.
    Vector2 LocalToCanvas(Vector2 local) const;
    /// The inverse; false when some scale on the way is zero.
    bool CanvasToLocal(Vector2 canvasPoint, Vector2& local) const;
    /// A local point in screen pixels (origin bottom-left).
    Vector2 LocalToScreen(Vector2 local) const;
    /// A screen point in this widget's local space (relative to the pivot); false without
    /// a canvas or with a zero scale on the way.
    bool ScreenToLocal(Vector2 screen, Vector2& local) const;
    /// Whether a screen point lies inside rect().
    bool ContainsScreenPoint(Vector2 screen) const;
    /// The four corners of rect() on screen: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> ScreenCorners() const;
    /// The bounding box of ScreenCorners().
    Rect ScreenRect() const;
    /// The bounding box of rect() in root-canvas units.
    Rect CanvasRect() const;

    /// The rectangle of `t`'s object in its own local space: its RectTransform's rect, the
    /// canvas area for a canvas, an empty rectangle for a plain object.
    static Rect RectOf(const Transform& t);
    /// The pivot of `t`'s object, (0.5, 0.5) when it has no RectTransform.
    static Vector2 PivotOf(const Transform& t);

    void Awake() override;

  private:
    /// Brings the Transform and the anchored position into agreement.
    void Sync() const;
    Vector2 AnchorReference() const;

    mutable Vector2 anchored_{};
    mutable std::optional<Vector3> written_;
};

}  // namespace drav
