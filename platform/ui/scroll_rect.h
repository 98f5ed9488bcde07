#pragma once

#include "platform/scene/component.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/ui_event.h"

namespace drav {

/// A scroll view: a content rectangle larger than the viewport, moved by dragging and
/// kept within its bounds. Positions are normalized: 0 = bottom (or left) end in view,
/// 1 = top (or right) end in view.
class ScrollRect : public Component, public PointerHandler {
  public:
    enum class ScrollbarVisibility { Permanent, AutoHide };

    Ref<RectTransform> content;
    /// The visible window; its own RectTransform when not set.
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    /// Scroll distance per canvas unit of finger travel.
    float scrollSensitivity = 1;
    Ref<Scrollbar> verticalScrollbar;
    Ref<Scrollbar> horizontalScrollbar;
    /// AutoHide hides a scroll bar's object while the content fits the viewport.
    ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    /// For lists whose newest rows come last: the view opens at the bottom end and stays
    /// there as the content grows, unless it has been scrolled up (by a drag or by code),
    /// where it stays until it is scrolled back down to the end.
    bool keepBottomInView = false;
    /// Called with the normalized position (x, y) whenever the content moves.
    UiEvent<Vector2> onValueChanged;

    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);

    bool TakesPress() const override { return false; }
    bool TakesDrag() const override { return true; }
    void OnDrag(const PointerEventData& e) override;

    /// Keeps the content in bounds and the scroll bars in step; run by the UI system
    /// before touches are routed and before drawing.
    void Refresh();

    void LateUpdate() override { Refresh(); }
    void OnEnable() override { atBottom_ = true; }

  private:
    RectTransform* View() const;
    /// Hidden length of the content along an axis (0 when it fits), in canvas units.
    float Hidden(int axis) const;
    float Normalized(int axis) const;
    void SetNormalized(int axis, float v);
    void MoveContent(Vector2 canvasDelta);
    void SyncBar(Scrollbar* bar, ScrollbarVisibility vis, int axis);

    /// Whether the bottom end is in view: judged after each move, kept while content grows.
    bool AtBottom() const;

    bool atBottom_ = true;
    Vector2 lastNormalized_{-1, -1};
    float lastBar_[2] = {-1, -1};  // bar values as last written, to notice a dragged bar
};

}  // namespace drav
