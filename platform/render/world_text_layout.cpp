#include "platform/render/world_text_layout.h"

#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_world.h"
#include "platform/math/mathf.h"
#include "platform/physics/physics.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace drav::render {

namespace {

constexpr float kOcclusionMargin = 0.5f;
constexpr float kStackGap = 2;    // pixels between stacked texts, and between a text and the HUD
constexpr float kEdge = 4;        // pixels kept clear at the screen's edges
constexpr int kSpotsTried = 400;  // candidate spots looked at for one text, at most
// A HUD picture covering more of the screen than this is a panel or a tint, not a widget.
constexpr float kPanelShare = 0.3f;

// Whether a collider of `occluders` lies between the camera and `at`.
bool Hidden(const Camera& cam, Vector3 at, int occluders) {
    Vector3 eye = cam.transform().position();
    Vector3 d = at - eye;
    float distance = d.magnitude();
    if (distance <= kOcclusionMargin) return false;
    return Physics::Raycast(eye, d / distance, distance - kOcclusionMargin, occluders);
}

void Align(TextAnchor a, HAlign& h, VAlign& v) {
    const int i = static_cast<int>(a);
    h = static_cast<HAlign>(i % 3);
    v = static_cast<VAlign>(i / 3);
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// What a world text must keep clear of: the HUD widgets a finger acts on and the lines the
// HUD writes, and the views drawn over the main one.
std::vector<PixelRect> HudRects(const std::vector<Graphic*>& hud, const Camera& main, int width,
                                int height) {
    std::vector<PixelRect> out;
    const float screenArea = static_cast<float>(width) * static_cast<float>(height);
    for (const Graphic* g : hud) {
        const auto* label = dynamic_cast<const Text*>(g);
        if (label ? label->text.empty() : !g->raycastTarget) continue;
        const RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        Rect r = rt->ScreenRect();
        if (std::optional<Rect> clip = g->clipRect()) {
            float x0 = std::max(r.xMin(), clip->xMin()), y0 = std::max(r.yMin(), clip->yMin());
            float x1 = std::min(r.xMax(), clip->xMax()), y1 = std::min(r.yMax(), clip->yMax());
            if (x1 <= x0 || y1 <= y0) continue;
            r = {x0, y0, x1 - x0, y1 - y0};
        }
        if (r.width <= 0 || r.height <= 0 || r.width * r.height > kPanelShare * screenArea)
            continue;
        out.push_back({r.x, r.y, r.width, r.height});
    }
    for (const Camera* c : GraphicsWorld::Current().cameras()) {
        if (c == &main || !c->isActiveAndEnabled() || c->depth <= main.depth) continue;
        if (c->rect == ViewportRect{}) continue;
        PixelViewport v = ToPixels(c->rect, width, height);
        out.push_back({static_cast<float>(v.x), static_cast<float>(v.y),
                       static_cast<float>(v.width), static_cast<float>(v.height)});
    }
    return out;
}

// `r` moved as little as it takes to lie whole on the screen, inside its edge.
PixelRect OnScreen(PixelRect r, float width, float height) {
    r.x = std::clamp(r.x, kEdge, std::max(kEdge, width - kEdge - r.w));
    r.y = std::clamp(r.y, kEdge, std::max(kEdge, height - kEdge - r.h));
    return r;
}

// The spot for `want` nearest its own that lies on the screen and clear of `taken`, moving
// up counted cheaper than moving down or aside; none if the spots tried are all covered.
// Spots are tried breadth first from `want` kept on the screen, each try moving a covered
// spot just clear of one rectangle it overlaps, to one of that rectangle's four sides.
std::optional<PixelRect> FreeSpot(const PixelRect& want, float width, float height,
                                  const std::vector<PixelRect>& taken) {
    auto cost = [&](const PixelRect& r) {
        float dx = r.x - want.x, dy = r.y - want.y;
        return dx * dx + (dy > 0 ? 1 : 4) * dy * dy;
    };
    std::optional<PixelRect> best;
    std::vector<PixelRect> spots{OnScreen(want, width, height)};
    for (std::size_t i = 0; i < spots.size() && i < kSpotsTried; ++i) {
        const PixelRect r = spots[i];
        if (best && cost(r) >= cost(*best)) continue;
        bool clear = true;
        for (const PixelRect& o : taken) {
            if (!Overlap(r, o)) continue;
            clear = false;
            const PixelRect moves[] = {{r.x, o.y + o.h + kStackGap, r.w, r.h},
                                       {o.x - r.w - kStackGap, r.y, r.w, r.h},
                                       {o.x + o.w + kStackGap, r.y, r.w, r.h},
                                       {r.x, o.y - r.h - kStackGap, r.w, r.h}};
            for (const PixelRect& m : moves) spots.push_back(OnScreen(m, width, height));
        }
        if (clear && r.x >= kEdge - 0.5f && r.y >= kEdge - 0.5f &&
            r.x + r.w <= width - kEdge + 0.5f && r.y + r.h <= height - kEdge + 0.5f)
            best = r;
    }
    return best;
}

}  // namespace

int WorldTextRasterSize(float size) {
    constexpr int kSizes[] = {8, 11, 16, 22, 32, 45, 64};
    for (int s : kSizes)
        if (size <= static_cast<float>(s)) return s;
    return kSizes[std::size(kSizes) - 1];
}

std::vector<PlacedWorldText> LayOutWorldTexts(Engine& engine, TextEngine& text, int width,
                                              int height, int occluders) {
    UiSystem* ui = engine.FindService<UiSystem>();
    return LayOutWorldTexts(engine, text, width, height, occluders,
                            ui ? ui->DrawOrder() : std::vector<Graphic*>{});
}

std::vector<PlacedWorldText> LayOutWorldTexts(Engine& engine, TextEngine& text, int width,
                                              int height, int occluders,
                                              const std::vector<Graphic*>& hud) {
    std::vector<PlacedWorldText> out;
    Camera* cam = Camera::main();
    if (!cam) return out;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    float focal = h / (2 * std::tan(cam->fieldOfView * Mathf::Deg2Rad * 0.5f));
    std::vector<float> depth;
    for (TextMesh* tm : engine.scene().FindObjectsOfType<TextMesh>()) {
        if (!tm->isActiveAndEnabled() || tm->text.empty()) continue;
        if (!(cam->cullingMask & (1u << (tm->gameObject().layer & 31)))) continue;
        Vector3 s = cam->WorldToScreenPoint(tm->transform().position(), width, height);
        if (s.z <= cam->nearClipPlane || s.z > cam->farClipPlane) continue;
        if (s.x < 0 || s.x > w || s.y < 0 || s.y > h) continue;
        if (Hidden(*cam, tm->transform().position(), occluders)) continue;
        int fontPx = tm->fontSize > 0 ? tm->fontSize : 14;
        // World units per font pixel × pixels per world unit at this distance.
        float size = static_cast<float>(fontPx) * tm->characterSize *
                     tm->transform().lossyScale().y * focal / s.z;
        if (tm->minScreenSize > 0) size = std::max(size, tm->minScreenSize);
        if (tm->maxScreenSize > 0) size = std::min(size, tm->maxScreenSize);
        if (size < 3) continue;
        PlacedWorldText placed;
        placed.mesh = tm;
        TextStyle& style = placed.style;
        // Glyphs are rendered at one of a few sizes and drawn scaled to the rest: a label
        // coming closer would otherwise fill the glyph atlas with a set of its own every frame.
        size = std::min(size, 200.0f);
        style.size = WorldTextRasterSize(size);
        style.scale = size / static_cast<float>(style.size);
        style.color = tm->color;
        style.bold = tm->fontStyle == FontStyle::Bold || tm->fontStyle == FontStyle::BoldAndItalic;
        style.wrap = false;
        style.lineSpacing = tm->lineSpacing > 0 ? tm->lineSpacing : 1;
        style.hAlign = static_cast<HAlign>(static_cast<int>(tm->alignment));
        float tw = 0, th = 0;
        text.Measure(tm->text, style, 0, tw, th);
        // A text wider or taller than the screen is drawn as large as fits.
        const float fit = std::min(
            {1.0f, (w - 2 * kEdge) / std::max(tw, 1.0f), (h - 2 * kEdge) / std::max(th, 1.0f)});
        style.scale *= fit;
        tw *= fit;
        th *= fit;
        HAlign ah;
        VAlign av;
        Align(tm->anchor, ah, av);
        float x = s.x - (ah == HAlign::Left ? 0 : ah == HAlign::Center ? tw / 2 : tw);
        float y = s.y - (av == VAlign::Top ? th : av == VAlign::Middle ? th / 2 : 0);
        style.vAlign = VAlign::Top;
        placed.rect = {x, y, tw, th};
        out.push_back(placed);
        depth.push_back(s.z);
    }

    // Nearest first; each text then takes the free spot nearest its own, clear of the HUD
    // and of every text already set, shrinking if it finds none at its size.
    std::vector<std::size_t> order(out.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return depth[a] < depth[b]; });
    const std::vector<PixelRect> widgets = HudRects(hud, *cam, width, height);
    std::vector<PixelRect> texts;
    std::vector<PlacedWorldText> stacked;
    stacked.reserve(out.size());
    for (std::size_t i : order) {
        PlacedWorldText& t = out[i];
        std::vector<PixelRect> taken = texts;
        if (t.mesh->clearOfControls) taken.insert(taken.end(), widgets.begin(), widgets.end());
        for (float shrink : {1.0f, 0.75f, 0.5f}) {
            PixelRect want = t.rect;
            want.w *= shrink;
            want.h *= shrink;
            want.x += (t.rect.w - want.w) / 2;  // about the same middle
            std::optional<PixelRect> spot = FreeSpot(want, w, h, taken);
            if (!spot) continue;
            t.rect = *spot;
            t.style.scale *= shrink;
            texts.push_back(t.rect);
            stacked.push_back(t);
            break;
        }
    }
    // Drawn farthest first, so that the nearest ends on top.
    std::reverse(stacked.begin(), stacked.end());
    return stacked;
}

}  // namespace drav::render
