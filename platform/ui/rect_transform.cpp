/*
 * Computes rectangles from anchors, pivot and size, and maps points between local, canvas and
 * screen space. Sizes are not cached: rect() asks the parent, recursively, up to the root canvas.
 * Positions exist twice, as the anchored position and as the Transform's local position, and Sync
 * reconciles them. The point mappings sync each transform they pass, so a resized parent is taken
 * into account before its children's positions are used.
 */
#include "platform/ui/rect_transform.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

#include <algorithm>
#include <vector>

namespace drav {

namespace {

/// Whether `t` is the object of the root canvas `root` (where canvas space begins).
bool IsRoot(const Transform& t, const Canvas* root) { return root && &root->transform() == &t; }

void SyncOf(const Transform& t) {
    // Called for its side effect, the Sync; the returned value is not needed.
    if (auto* rt = t.gameObject().GetComponent<RectTransform>()) rt->anchoredPosition();
}

/// Maps a point of `t`'s local space into its parent's.
Vector2 ToParent(const Transform& t, Vector2 p) {
    Vector3 s = t.localScale();
    // Scale, then rotation, then offset. Unrotated, with scale 2 and position (5, 5), point (10,
    // 0) maps to (25, 5); FromParent undoes the steps in reverse.
    Vector3 v = t.localRotation() * Vector3(p.x * s.x, p.y * s.y, 0);
    Vector3 lp = t.localPosition();
    return {lp.x + v.x, lp.y + v.y};
}

/// Maps a point of `t`'s parent's space into `t`'s local space.
bool FromParent(const Transform& t, Vector2 p, Vector2& out) {
    Vector3 s = t.localScale();
    // A zero scale flattens the axis and cannot be inverted; `out` is left untouched.
    if (s.x == 0 || s.y == 0) return false;
    Vector3 lp = t.localPosition();
    Vector3 v = Quaternion::Inverse(t.localRotation()) * Vector3(p.x - lp.x, p.y - lp.y, 0);
    out = {v.x / s.x, v.y / s.y};
    return true;
}

}  // namespace

Rect RectTransform::RectOf(const Transform& t) {
    GameObject& o = t.gameObject();
    // A root canvas takes its area from the screen, even if it also has a RectTransform. A nested
    // canvas falls through to the next case, and an object with neither counts as an empty area.
    if (Canvas* c = o.GetComponent<Canvas>(); c && c->isRootCanvas()) return c->rect();
    if (auto* rt = o.GetComponent<RectTransform>()) return rt->rect();
    return {};
}

Vector2 RectTransform::PivotOf(const Transform& t) {
    GameObject& o = t.gameObject();
    if (Canvas* c = o.GetComponent<Canvas>(); c && c->isRootCanvas()) return {0.5f, 0.5f};
    if (auto* rt = o.GetComponent<RectTransform>()) return rt->pivot;
    return {0.5f, 0.5f};
}

Rect RectTransform::rect() const {
    Transform* parent = transform().parent();
    Vector2 ps = parent ? RectOf(*parent).size() : Vector2{};
    // With a parent 400 wide, anchors 0..1 and sizeDelta -20, the width is 380. With equal anchors
    // the parent drops out and sizeDelta is the size itself.
    Vector2 s(ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
              ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y);
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// The point in the parent's space that the anchored position is measured from. For a parent
// spanning -200..200, anchors 0.5..1 and pivot 0.5, the fraction is 0.75 and the point is at x =
// 100.
Vector2 RectTransform::AnchorReference() const {
    Transform* parent = transform().parent();
    if (!parent) return {};
    Rect p = RectOf(*parent);
    Vector2 f(anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
              anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y);
    return {p.x + p.width * f.x, p.y + p.height * f.y};
}

void RectTransform::Sync() const {
    Vector3 lp = transform().localPosition();
    Vector2 ref = AnchorReference();
    // A local position other than the last one written here means that the Transform was moved
    // directly, so that move is adopted. Otherwise the anchored position holds and the local one
    // follows the reference: with anchored 10, a reference going from 100 to 150 moves it from 110
    // to 160.
    if (!written_ || !(lp == *written_)) anchored_ = {lp.x - ref.x, lp.y - ref.y};
    Vector3 want(ref.x + anchored_.x, ref.y + anchored_.y, lp.z);
    if (!(want == lp)) transform().SetLocalPosition(want);
    written_ = want;
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    Sync();
    anchored_ = p;
    written_.reset();
    Vector2 ref = AnchorReference();
    Vector3 lp = transform().localPosition();
    Vector3 want(ref.x + p.x, ref.y + p.y, lp.z);
    transform().SetLocalPosition(want);
    // Recording the written position lets the next Sync recognise it as its own and keep `p`.
    written_ = want;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();  // keep the anchored position across the size change
    Transform* parent = transform().parent();
    Vector2 ps = parent ? RectOf(*parent).size() : Vector2{};
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - ps.x * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - ps.y * (anchorMax.y - anchorMin.y);
}

void RectTransform::SetSize(Vector2 size) {
    SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

Canvas* RectTransform::rootCanvas() const { return Canvas::RootOf(transform()); }

Vector2 RectTransform::LocalToCanvas(Vector2 local) const {
    const Canvas* root = rootCanvas();
    Vector2 p = local;
    // Stops short of the root's own transform, because canvas space is that object's local space.
    // Without a canvas the walk runs to the top of the tree.
    for (const Transform* t = &transform(); t && !IsRoot(*t, root); t = t->parent()) {
        SyncOf(*t);
        p = ToParent(*t, p);
    }
    return p;
}

bool RectTransform::CanvasToLocal(Vector2 canvasPoint, Vector2& local) const {
    const Canvas* root = rootCanvas();
    std::vector<const Transform*> chain;
    for (const Transform* t = &transform(); t && !IsRoot(*t, root); t = t->parent())
        chain.push_back(t);
    Vector2 p = canvasPoint;
    // The chain was gathered from the bottom up, but undoing the transforms has to start at the
    // top.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        SyncOf(**it);
        if (!FromParent(**it, p, p)) return false;
    }
    local = p;
    return true;
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
    Vector2 c = LocalToCanvas(local);
    const Canvas* root = rootCanvas();
    // Without a canvas the point comes back unscaled, whereas ScreenToLocal reports failure.
    return root ? root->CanvasToScreen(c) : c;
}

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) const {
    const Canvas* root = rootCanvas();
    if (!root) return false;
    return CanvasToLocal(root->ScreenToCanvas(screen), local);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    // Testing in local space keeps the hit area exact for rotated and scaled widgets.
    return ScreenToLocal(screen, local) && rect().Contains(local);
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
    Rect r = rect();
    return {LocalToScreen({r.xMin(), r.yMin()}), LocalToScreen({r.xMin(), r.yMax()}),
            LocalToScreen({r.xMax(), r.yMax()}), LocalToScreen({r.xMax(), r.yMin()})};
}

namespace {
// The axis-aligned box around four corners; a square of side 10 turned by 45 degrees gives about
// 14.1 each way.
Rect Bounds(const std::array<Vector2, 4>& c) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

Rect RectTransform::ScreenRect() const { return Bounds(ScreenCorners()); }

Rect RectTransform::CanvasRect() const {
    Rect r = rect();
    // All four corners are needed, since under rotation a different one can be the outermost.
    return Bounds({LocalToCanvas({r.xMin(), r.yMin()}), LocalToCanvas({r.xMin(), r.yMax()}),
                   LocalToCanvas({r.xMax(), r.yMax()}), LocalToCanvas({r.xMax(), r.yMin()})});
}

void RectTransform::Awake() { Sync(); }

}  // namespace drav
