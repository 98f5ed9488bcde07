#pragma once

// What a player can touch and read on a screen, checked on the screen shapes of the
// phones and tablets the game runs on: every control within the screen, no two controls
// on one spot, no line of text under a control that is not its own caption.

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace drav::test::screen_fit {

// Screens from the squarest tablet to the longest phone, at the height that leaves the
// least room.
struct ScreenShape {
    const char* name;
    int width, height;
};
inline constexpr ScreenShape kShapes[] = {
    {"4:3", 960, 720},          {"16:10", 1152, 720}, {"16:9", 1280, 720},
    {"19.5:9", 1560, 720},      {"21:9", 1680, 720},  {"19.5:9 phone", 2340, 1080},
    {"4:3 tablet", 2048, 1536},
};

inline std::string PathOf(const GameObject& o) {
    std::string path = o.name;
    for (const Transform* t = o.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

inline bool Inside(const GameObject& o, const GameObject& ancestor) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

inline std::optional<Rect> Intersection(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 - x0 <= 0.5f || y1 - y0 <= 0.5f) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// The part of a widget a finger can reach: its screen rectangle cut by every mask above it;
// none when a mask hides it entirely (a list entry scrolled out of view).
inline std::optional<Rect> Reachable(const GameObject& o) {
    std::optional<Rect> r = o.GetComponent<RectTransform>()->ScreenRect();
    for (const Transform* t = o.transform().parent(); t && r; t = t->parent())
        if (t->gameObject().GetComponent<RectMask>())
            r = Intersection(*r, t->gameObject().GetComponent<RectTransform>()->ScreenRect());
    return r;
}

struct Shown {
    GameObject* object;
    Rect rect;
};

// What a player can touch right now: active controls that take presses and accept them,
// and that a finger on their middle reaches (a locked button under its lock, or the HUD
// under the pause panel, is out of reach).
inline std::vector<Shown> Controls(Scene& scene, UiSystem& ui) {
    std::vector<Shown> out;
    for (GameObject* o : scene.objects()) {
        if (!o->activeInHierarchy() || !o->GetComponent<RectTransform>()) continue;
        bool control = false;
        for (const auto& c : o->components()) {
            auto* handler = dynamic_cast<PointerHandler*>(c.get());
            control |=
                handler && c->enabled() && handler->TakesPress() && handler->AcceptsPointer();
        }
        if (!control) continue;
        std::optional<Rect> r = Reachable(*o);
        if (!r) continue;
        Graphic* hit = ui.Raycast(r->center());
        if (hit && !Inside(hit->gameObject(), *o)) continue;
        out.push_back({o, *r});
    }
    return out;
}

// Lines of text a player must be able to read right now.
inline std::vector<Shown> Readings(UiSystem& ui) {
    std::vector<Shown> out;
    for (Graphic* g : ui.DrawOrder()) {
        auto* text = dynamic_cast<Text*>(g);
        if (!text || text->text.empty()) continue;
        if (std::optional<Rect> r = Reachable(text->gameObject()))
            out.push_back({&text->gameObject(), *r});
    }
    return out;
}

// Every control within the screen, no two controls on one spot, and no line of text
// under a control that is not its own caption.
inline void ExpectFits(Engine& engine, const char* screen, const ScreenShape& shape) {
    SCOPED_TRACE(std::string(screen) + " at " + shape.name);
    UiSystem& ui = engine.Service<UiSystem>();
    ui.Refresh();
    const Rect view{0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)};
    std::vector<Shown> controls = Controls(engine.scene(), ui);
    for (const Shown& c : controls) {
        Rect r = c.rect;
        EXPECT_TRUE(r.xMin() >= -0.5f && r.yMin() >= -0.5f && r.xMax() <= view.xMax() + 0.5f &&
                    r.yMax() <= view.yMax() + 0.5f)
            << PathOf(*c.object) << " reaches off the screen: " << r.x << "," << r.y << " "
            << r.width << "x" << r.height;
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Shown &a = controls[i], &b = controls[j];
            if (Inside(*a.object, *b.object) || Inside(*b.object, *a.object)) continue;
            EXPECT_FALSE(Intersection(a.rect, b.rect))
                << PathOf(*a.object) << " overlaps " << PathOf(*b.object);
        }
    for (const Shown& line : Readings(ui)) {
        EXPECT_TRUE(Intersection(line.rect, view))
            << "the text " << PathOf(*line.object) << " is off the screen";
        for (const Shown& c : controls) {
            if (Inside(*line.object, *c.object)) continue;
            EXPECT_FALSE(Intersection(line.rect, c.rect))
                << "the text " << PathOf(*line.object) << " lies under " << PathOf(*c.object);
        }
    }
}

}  // namespace drav::test::screen_fit
