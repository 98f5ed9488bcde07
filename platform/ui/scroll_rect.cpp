/*
 * Scrolls a content rectangle inside a view, comparing the two as bounding boxes in root-canvas
 * units. Drags, setters and moved scroll bars shift the content through MoveContent; Refresh then
 * pulls it back into bounds, writes the scroll bars and reports a changed position. The atBottom_
 * flag carries over from one Refresh to the next, which lets a view resting at its end follow
 * content that has grown since.
 */
#include "platform/ui/scroll_rect.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

namespace drav {

namespace {
float Min(const Rect& r, int axis) { return axis == 0 ? r.xMin() : r.yMin(); }
float Max(const Rect& r, int axis) { return axis == 0 ? r.xMax() : r.yMax(); }
float Len(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }
}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

float ScrollRect::Hidden(int axis) const {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return 0;
    float h = Len(c->CanvasRect(), axis) - Len(v->CanvasRect(), axis);
    return h > 0 ? h : 0;
}

// Takes how far the content's low edge lies below the view's, divided by the hidden length:
// content 300 high in a view 100 high, with its bottom 50 below the view's, gives 50 / 200 = 0.25.
// The result is not clamped, so Refresh can tell from values outside 0..1 that a drag went too
// far.
float ScrollRect::Normalized(int axis) const {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return 0;
    Rect cr = c->CanvasRect(), vr = v->CanvasRect();
    float hidden = Len(cr, axis) - Len(vr, axis);
    float offset = Min(vr, axis) - Min(cr, axis);
    // With next to nothing hidden the division would blow up, so the position snaps to one end.
    if (hidden <= 0.001f) return offset > 0.001f ? 1 : 0;
    return offset / hidden;
}

void ScrollRect::SetNormalized(int axis, float n) {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return;
    n = n < 0 ? 0 : (n > 1 ? 1 : n);
    Rect cr = c->CanvasRect(), vr = v->CanvasRect();
    float hidden = Len(cr, axis) - Len(vr, axis);
    if (hidden <= 0) return;
    float move = (Min(vr, axis) - n * hidden) - Min(cr, axis);
    MoveContent(axis == 0 ? Vector2(move, 0) : Vector2(0, move));
}

float ScrollRect::verticalNormalizedPosition() const { return Normalized(1); }
float ScrollRect::horizontalNormalizedPosition() const { return Normalized(0); }
bool ScrollRect::AtBottom() const { return Hidden(1) <= 0 || Normalized(1) <= 0.001f; }

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalized(1, v);
    atBottom_ = AtBottom();
    Refresh();
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalized(0, v);
    Refresh();
}

void ScrollRect::MoveContent(Vector2 canvasDelta) {
    RectTransform* c = content.get();
    if (!c || (canvasDelta.x == 0 && canvasDelta.y == 0)) return;
    // The move is added in canvas units and turned back into the parent's space, so a scaled
    // parent does not change the distance. Without a usable parent rectangle the delta goes
    // straight onto the local position.
    Vector2 target = c->LocalToCanvas({0, 0}) + canvasDelta;
    Transform* parent = c->transform().parent();
    auto* parentRt = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    Vector3 lp = c->transform().localPosition();
    Vector2 local;
    if (parentRt && parentRt->CanvasToLocal(target, local)) {
        c->transform().SetLocalPosition({local.x, local.y, lp.z});
    } else {
        c->transform().SetLocalPosition({lp.x + canvasDelta.x, lp.y + canvasDelta.y, lp.z});
    }
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    Canvas* root = Canvas::RootOf(transform());
    float scale = root && root->scaleFactor > 0 ? root->scaleFactor : 1;
    // Pointer deltas are in screen pixels: 30 pixels at a scale factor of 2 move the content 15
    // units at sensitivity 1.
    Vector2 d = e.delta * (scrollSensitivity / scale);
    MoveContent({horizontal ? d.x : 0, vertical ? d.y : 0});
    atBottom_ = AtBottom();
    Refresh();
}

void ScrollRect::SyncBar(Scrollbar* bar, ScrollbarVisibility vis, int axis) {
    if (!bar) return;
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return;
    float cl = Len(c->CanvasRect(), axis), vl = Len(v->CanvasRect(), axis);
    // A value other than the one last written here means the bar was moved elsewhere, so the
    // content follows it before the bar is overwritten. The initial -1 keeps a bar's starting
    // value from scrolling the content.
    if (bar->value() != lastBar_[axis] && lastBar_[axis] >= 0) SetNormalized(axis, bar->value());
    // Size is set first because SetValueWithoutNotify places the handle from both.
    bar->size = cl > 0 ? (vl / cl > 1 ? 1 : vl / cl) : 1;
    bar->SetValueWithoutNotify(Normalized(axis));
    lastBar_[axis] = bar->value();
    if (vis == ScrollbarVisibility::AutoHide) bar->gameObject().SetActive(Hidden(axis) > 0);
}

void ScrollRect::Refresh() {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        Rect cr = c->CanvasRect(), vr = v->CanvasRect();
        if (Hidden(axis) > 0) {
            float n = Normalized(axis);
            if (n < 0) SetNormalized(axis, 0);
            if (n > 1) SetNormalized(axis, 1);
        } else {
            // Content that fits rests against the top (or left) edge of the view.
            float move = axis == 0 ? Min(vr, 0) - Min(cr, 0) : Max(vr, 1) - Max(cr, 1);
            if (move != 0) MoveContent(axis == 0 ? Vector2(move, 0) : Vector2(0, move));
        }
    }
    // Content that grew under a view at its bottom end moves up to keep that end in view.
    if (keepBottomInView && vertical && atBottom_ && Hidden(1) > 0) SetNormalized(1, 0);
    if (vertical) SyncBar(verticalScrollbar.get(), verticalScrollbarVisibility, 1);
    // Judged after the bar was read, since moving it can leave or reach the bottom.
    if (keepBottomInView && vertical) atBottom_ = AtBottom();
    if (horizontal) SyncBar(horizontalScrollbar.get(), horizontalScrollbarVisibility, 0);
    Vector2 now(horizontal ? Normalized(0) : 0, vertical ? Normalized(1) : 0);
    // The first pass has no earlier position to compare with and just records one.
    if (lastNormalized_.x >= 0 && !(now == lastNormalized_)) onValueChanged.Invoke(now);
    lastNormalized_ = now;
}

}  // namespace drav
