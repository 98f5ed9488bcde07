#include "platform/render/world_text_layout.h"

#include "platform/graphics/camera.h"
#include "platform/math/mathf.h"
#include "platform/physics/physics.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace drav::render {

namespace {

constexpr float kOcclusionMargin = 0.5f;
constexpr float kStackGap = 2;  // pixels between stacked texts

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

// Whether `g` belongs to a control a finger can use now: an enabled handler of presses or
// drags that accepts them, on its object or above it.
bool PartOfControl(const Graphic& g) {
    for (const Transform* t = &g.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components()) {
            auto* handler = dynamic_cast<PointerHandler*>(c.get());
            if (handler && c->enabled() && (handler->TakesPress() || handler->TakesDrag()) &&
                handler->AcceptsPointer())
                return true;
        }
    return false;
}

// The screen rectangles of the touch controls drawn now, on canvases that take touches.
std::vector<PixelRect> ControlRects(Engine& engine) {
    std::vector<PixelRect> out;
    UiSystem* ui = engine.FindService<UiSystem>();
    if (!ui) return out;
    for (Graphic* g : ui->DrawOrder()) {
        const Canvas* canvas = g->canvas();
        if (!g->raycastTarget || !canvas || !canvas->hitTesting() || !PartOfControl(*g)) continue;
        const RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        Rect r = rt->ScreenRect();
        if (std::optional<Rect> clip = g->clipRect()) {
            const float x0 = std::max(r.xMin(), clip->xMin()),
                        y0 = std::max(r.yMin(), clip->yMin());
            const float x1 = std::min(r.xMax(), clip->xMax()),
                        y1 = std::min(r.yMax(), clip->yMax());
            if (x1 <= x0 || y1 <= y0) continue;
            r = Rect{x0, y0, x1 - x0, y1 - y0};
        }
        out.push_back({r.x, r.y, r.width, r.height});
    }
    return out;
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
    std::vector<PlacedWorldText> out;
    Camera* cam = Camera::main();
    if (!cam) return out;
    float focal =
        static_cast<float>(height) / (2 * std::tan(cam->fieldOfView * Mathf::Deg2Rad * 0.5f));
    std::vector<float> depth;
    for (TextMesh* tm : engine.scene().FindObjectsOfType<TextMesh>()) {
        if (!tm->isActiveAndEnabled() || tm->text.empty()) continue;
        if (!(cam->cullingMask & (1u << (tm->gameObject().layer & 31)))) continue;
        Vector3 s = cam->WorldToScreenPoint(tm->transform().position(), width, height);
        if (s.z <= cam->nearClipPlane || s.z > cam->farClipPlane) continue;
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
        float w = 0, h = 0;
        text.Measure(tm->text, style, 0, w, h);
        HAlign ah;
        VAlign av;
        Align(tm->anchor, ah, av);
        float x = s.x - (ah == HAlign::Left ? 0 : ah == HAlign::Center ? w / 2 : w);
        float y = s.y - (av == VAlign::Top ? h : av == VAlign::Middle ? h / 2 : 0);
        style.vAlign = VAlign::Top;
        placed.rect = {x, y, w, h};
        out.push_back(placed);
        depth.push_back(s.z);
    }

    // Nearest first; each text then rises above every one already set that it covers.
    std::vector<std::size_t> order(out.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return depth[a] < depth[b]; });
    // Texts kept clear of the controls rise above those too.
    std::vector<PixelRect> controls;
    for (const PlacedWorldText& t : out)
        if (t.mesh->clearOfControls) {
            controls = ControlRects(engine);
            break;
        }
    std::vector<PlacedWorldText> stacked;
    stacked.reserve(out.size());
    for (std::size_t i : order) {
        PixelRect r = out[i].rect;
        const bool clear = out[i].mesh->clearOfControls;
        for (bool moved = true; moved;) {
            moved = false;
            for (const PlacedWorldText& other : stacked)
                if (Overlap(r, other.rect)) {
                    r.y = other.rect.y + other.rect.h + kStackGap;
                    moved = true;
                }
            if (clear)
                for (const PixelRect& control : controls)
                    if (Overlap(r, control)) {
                        r.y = control.y + control.h + kStackGap;
                        moved = true;
                    }
        }
        if (clear && r.y + r.h > static_cast<float>(height)) continue;  // no room above
        out[i].rect = r;
        stacked.push_back(out[i]);
    }
    // Drawn farthest first, so that the nearest ends on top.
    std::reverse(stacked.begin(), stacked.end());
    return stacked;
}

}  // namespace drav::render
