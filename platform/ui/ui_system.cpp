/*
 * Runs the canvases' widgets in the input phase: lays them out, hands typed text to the focused
 * field, then turns raw touches into pointer events. A touch that lands on a graphic gets a record
 * in fingers_ with its press target and its drag target, which may be different objects; moves and
 * the lift go to those targets rather than to whatever lies under the finger. Layout, draw order
 * and hit tests share one tree walk, so the graphic listed last for drawing is the first tried for
 * a hit.
 */
#include "platform/ui/ui_system.h"

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/vertical_layout_group.h"

#include <algorithm>
#include <set>

namespace drav {

namespace {

/// The pointer handlers of `o` that may take an event now.
std::vector<PointerHandler*> Handlers(GameObject& o, bool drag, bool mustAccept) {
    std::vector<PointerHandler*> out;
    for (const auto& c : o.components()) {
        if (c->destroyRequested() || !c->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<PointerHandler*>(c.get());
        if (!h || !(drag ? h->TakesDrag() : h->TakesPress())) continue;
        if (mustAccept && !h->AcceptsPointer()) continue;
        out.push_back(h);
    }
    return out;
}

/// The nearest object from `g` up to its root canvas with a handler for presses (or drags).
GameObject* HandlerObject(Graphic* g, bool drag) {
    if (!g) return nullptr;
    Canvas* root = g->canvas();
    for (Transform* t = &g->transform(); t; t = t->parent()) {
        if (!Handlers(t->gameObject(), drag, true).empty()) return &t->gameObject();
        if (root && &root->transform() == t) break;
    }
    return nullptr;
}

/// Whether `g` belongs to a control that refuses input: the nearest live Selectable from
/// it upward is not interactable.
bool InRefusingControl(Graphic* g) {
    Canvas* root = g->canvas();
    for (Transform* t = &g->transform(); t; t = t->parent()) {
        // The nearest enabled control decides alone: an interactable button inside a disabled one
        // still takes touches.
        for (Selectable* s : t->gameObject().GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return !s->interactable;
        if (root && &root->transform() == t) break;
    }
    return false;
}

// Looks the target up anew for each event, as it may have gone since the touch began. Releases and
// drag ends pass mustAccept as false, so a control made non-interactable in mid-press still gets
// its OnPointerUp and can lower its press count.
template <class F>
void Send(const Ref<GameObject>& target, bool drag, bool mustAccept, F fn) {
    GameObject* o = target.get();
    if (!o) return;
    for (PointerHandler* h : Handlers(*o, drag, mustAccept)) fn(*h);
}

// Walks parents before children and siblings by index, which gives the back-to-front order. An
// inactive object or a disabled nested canvas cuts off its whole subtree; the root's own state was
// checked by canvases().
template <class F>
void Visit(GameObject& o, const Canvas& root, F& fn) {
    if (!o.activeInHierarchy() || o.destroyRequested()) return;
    if (Canvas* c = o.GetComponent<Canvas>(); c && c != &root && !c->enabled()) return;
    fn(o);
    Transform& t = o.transform();
    for (int i = 0; i < t.childCount(); ++i) Visit(t.GetChild(i)->gameObject(), root, fn);
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(FramePhase::Input, [this] {
        // Layout comes first so that touches are tested against this frame's rectangles.
        Refresh();
        // What was typed this frame was typed before this frame's touches: it goes into the
        // field first, so a tap that ends the edit (a send button) keeps the last keys.
        Type();
        Route();
    });
}

// The hook captures this, so it must not outlive the system.
UiSystem::~UiSystem() { engine_.RemoveHook(hook_); }

void UiSystem::Register(Canvas& c) {
    Ref<Canvas> ref(c);
    if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end())
        canvases_.push_back(ref);
}

void UiSystem::Unregister(Canvas& c) {
    Ref<Canvas> ref(c);
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return r == ref || !r; });
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& r : canvases_)
        if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && c->isRootCanvas())
            out.push_back(c);
    // A lower sortingOrder comes first and so lies beneath; creation order settles ties.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationOrder() < b->creationOrder();
    });
    return out;
}

void UiSystem::Refresh() {
    for (Canvas* c : canvases()) {
        if (auto* scaler = c->gameObject().GetComponent<CanvasScaler>();
            scaler && scaler->isActiveAndEnabled())
            scaler->Apply();
        // Layout groups run children first, so a list knows its rows' heights; scroll
        // views afterwards, once their content has its final size.
        std::vector<VerticalLayoutGroup*> layouts;
        std::vector<ScrollRect*> scrolls;
        auto collect = [&](GameObject& o) {
            for (auto* l : o.GetComponents<VerticalLayoutGroup>())
                if (l->isActiveAndEnabled()) layouts.push_back(l);
            for (auto* s : o.GetComponents<ScrollRect>())
                if (s->isActiveAndEnabled()) scrolls.push_back(s);
        };
        Visit(c->gameObject(), *c, collect);
        // The walk listed parents first, so going backwards arranges children first.
        for (auto it = layouts.rbegin(); it != layouts.rend(); ++it) (*it)->Arrange();
        for (ScrollRect* s : scrolls) s->Refresh();
    }
}

// Appends back to front; for hits it leaves out canvases without hit testing and graphics that are
// not raycast targets.
void UiSystem::CollectGraphics(std::vector<Graphic*>& out, bool forHits) {
    for (Canvas* c : canvases()) {
        if (forHits && !c->hitTesting()) continue;
        auto collect = [&](GameObject& o) {
            for (Graphic* g : o.GetComponents<Graphic>())
                if (g->isActiveAndEnabled() && (!forHits || g->raycastTarget)) out.push_back(g);
        };
        Visit(c->gameObject(), *c, collect);
    }
}

std::vector<Graphic*> UiSystem::DrawOrder() {
    Refresh();
    std::vector<Graphic*> out;
    CollectGraphics(out, false);
    return out;
}

// Searches from the top down. A graphic in a refusing control is skipped rather than ending the
// search, so the touch reaches what lies beneath.
Graphic* UiSystem::Raycast(Vector2 screen) {
    std::vector<Graphic*> all;
    CollectGraphics(all, true);
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->Contains(screen) && !InRefusingControl(*it)) return *it;
    return nullptr;
}

bool UiSystem::IsFingerOnWidget(int fingerId) const { return fingers_.contains(fingerId); }

InputField* UiSystem::focusedField() const { return focused_.get(); }

void UiSystem::SetFocus(InputField* field) {
    InputField* current = focused_.get();
    if (current == field) return;
    // Switched before onEndEdit runs, so a handler that asks for focusedField() no longer gets the
    // old field.
    focused_ = field ? Ref<InputField>(field) : Ref<InputField>();
    if (current) {
        current->focused_ = false;
        current->onEndEdit.Invoke(current->text_);
    }
    if (field) field->focused_ = true;
}

PointerEventData UiSystem::Event(const Finger& f, const Touch& t) const {
    PointerEventData e;
    e.fingerId = t.fingerId;
    e.position = t.position;
    // Measured from lastPosition, so callers build the event before moving that on.
    e.delta = t.position - f.lastPosition;
    e.pressPosition = f.pressPosition;
    e.dragging = f.dragging;
    e.pressTarget = f.press;
    return e;
}

void UiSystem::Down(const Touch& t) {
    Graphic* hit = Raycast(t.position);
    // A touch anywhere but on the focused field ends its edit, before the new press is sent.
    if (InputField* field = focused_.get();
        field && (!hit || HandlerObject(hit, false) != &field->gameObject()))
        SetFocus(nullptr);
    if (!hit) return;
    Finger f;
    f.press = HandlerObject(hit, false);
    f.drag = HandlerObject(hit, true);
    f.pressPosition = t.position;
    f.lastPosition = t.position;
    f.pressLive = static_cast<bool>(f.press);
    // Recorded even when the graphic has no handler, so IsFingerOnWidget still reports the finger.
    Finger& held = fingers_[t.fingerId] = f;
    PointerEventData e = Event(held, t);
    Send(held.press, false, true, [&](PointerHandler& h) { h.OnPointerDown(e); });
}

void UiSystem::Move(Finger& f, const Touch& t) {
    if (t.position == f.lastPosition || !f.drag) {
        f.lastPosition = t.position;
        return;
    }
    if (!f.dragging) {
        bool sameObject = f.drag == f.press;
        // Below the threshold lastPosition stays put, so the first delta covers the whole way:
        // with a threshold of 10, a press at x = 100 moving to 104 and then 112 sends nothing,
        // then a delta of 12. An object that takes both press and drag starts at once and keeps
        // its press.
        if (!sameObject && Vector2::Distance(t.position, f.pressPosition) < dragThreshold) return;
        // A drag taken by another handler (a list scrolling under its buttons) ends the press.
        if (!sameObject && f.pressLive) {
            PointerEventData up = Event(f, t);
            Send(f.press, false, false, [&](PointerHandler& h) { h.OnPointerUp(up); });
            f.pressLive = false;
        }
        f.dragging = true;
        PointerEventData begin = Event(f, t);
        Send(f.drag, true, true, [&](PointerHandler& h) { h.OnBeginDrag(begin); });
    }
    PointerEventData e = Event(f, t);
    Send(f.drag, true, true, [&](PointerHandler& h) { h.OnDrag(e); });
    f.lastPosition = t.position;
}

void UiSystem::Up(Finger& f, const Touch& t, bool cancelled) {
    PointerEventData e = Event(f, t);
    if (f.pressLive) {
        Send(f.press, false, false, [&](PointerHandler& h) { h.OnPointerUp(e); });
        // A click needs the lift to resolve to the object that was pressed; sliding onto another
        // child of the same button still counts.
        if (!cancelled && f.press.get() == HandlerObject(Raycast(t.position), false))
            Send(f.press, false, true, [&](PointerHandler& h) { h.OnPointerClick(e); });
    }
    if (f.dragging) Send(f.drag, true, false, [&](PointerHandler& h) { h.OnEndDrag(e); });
}

void UiSystem::Route() {
    const std::vector<Touch>& touches = engine_.input().touches;
    std::set<int> seen;
    for (const Touch& t : touches) {
        seen.insert(t.fingerId);
        auto it = fingers_.find(t.fingerId);
        if (t.phase == TouchPhase::Began) {
            if (it != fingers_.end()) {  // a lift the backend never reported
                Up(it->second, t, true);
                fingers_.erase(it);
            }
            Down(t);
            continue;
        }
        // A touch that began off the widgets has no record and is ignored until it lifts.
        if (it == fingers_.end()) continue;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // Copied out and erased before Up runs, so handlers already find the finger gone from
            // IsFingerOnWidget.
            Finger f = it->second;
            fingers_.erase(it);
            Up(f, t, t.phase == TouchPhase::Canceled);
        } else {
            Move(it->second, t);
        }
    }
    // Fingers that vanished from the list without a lift are cancelled.
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        if (seen.contains(it->first)) {
            ++it;
            continue;
        }
        Finger f = it->second;
        // Cancelled at its last known place, so the closing events carry no movement and no click
        // follows.
        Touch gone{it->first, TouchPhase::Canceled, f.lastPosition, {}};
        it = fingers_.erase(it);
        Up(f, gone, true);
    }
}

void UiSystem::Type() {
    InputField* field = focused_.get();
    if (!field) return;
    // A field switched off or made non-interactable mid-edit loses focus through SetFocus, which
    // still fires onEndEdit; this frame's typing does not reach it.
    if (!field->isActiveAndEnabled() || !field->interactable) {
        SetFocus(nullptr);
        return;
    }
    const InputState& in = engine_.input();
    field->ApplyTyping(in.textTyped, in.keysDown.contains(Key::Backspace),
                       in.keysDown.contains(Key::Enter));
}

}  // namespace drav
