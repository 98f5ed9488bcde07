/*
 * Turns world texts, canvas widgets and overlay labels into CanvasPainter calls, issued in that
 * order so that later ones land on top. Draw is the entry point: it advances the caret's clock,
 * then walks the widgets in the UI system's draw order, applying clip and tint before handing each
 * to DrawImage or DrawText. Positions are pixels with the origin at the bottom left, and font
 * sizes of canvas texts are multiplied by the canvas scale before layout.
 */
#include "platform/render/ui_renderer.h"

#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_world.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/physics/physics.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/overlay.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace drav::render {

namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

PixelRect ToPixels(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

// Relies on the anchors being numbered row by row, three to a row, in the order of HAlign and
// VAlign: value 5 gives column 2 (Right) and row 1 (Middle).
void Align(TextAnchor a, HAlign& h, VAlign& v) {
    int i = static_cast<int>(a);
    h = static_cast<HAlign>(i % 3);
    v = static_cast<VAlign>(i / 3);
}

// The tint a control gives the graphic it drives (its own picture, usually).
Color ControlTint(const Graphic& g) {
    // The first control found whose target is this very graphic wins. Without one the result is
    // white, which leaves the colour unchanged when multiplied.
    for (Transform* t = &g.transform(); t; t = t->parent()) {
        for (Selectable* s : t->gameObject().GetComponents<Selectable>())
            if (s->targetGraphic.get() == &g) return s->tintColor();
        if (t != &g.transform()) break;  // the object itself and its parent
    }
    return Color::white();
}

// Falls back to 1 without a canvas or with a scale of zero or less, so text sizes never collapse
// or turn negative.
float CanvasScale(const Graphic& g) {
    Canvas* c = g.canvas();
    return c && c->scaleFactor > 0 ? c->scaleFactor : 1.0f;
}

}  // namespace

void UiRenderer::DrawImage(const Image& image, Color color, CanvasPainter& painter) {
    const RectTransform* rt = image.rectTransform();
    if (!rt) return;
    PixelRect r = ToPixels(rt->ScreenRect());
    std::shared_ptr<const SpriteImage> sprite;
    if (!image.sprite.empty()) {
        sprite = GraphicsWorld::Current().FindSprite(image.sprite.name);
        if (!sprite)
            Log::WarnOnce("sprite:" + image.sprite.name, "canvas: no sprite named \"" +
                                                             image.sprite.name +
                                                             "\"; drawn as a plain rectangle");
    }
    // Shrinks the rectangle to the sprite's proportions and centres it. A 200 by 100 sprite in a
    // 100 by 100 box has `want` 2, so the height becomes 50 and y moves up by 25. The height
    // checks keep both divisions from dividing by zero.
    if (sprite && image.preserveAspect && sprite->height > 0 && r.h > 0) {
        float want = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
        if (r.w / r.h > want) {
            float w = r.h * want;
            r.x += (r.w - w) * 0.5f;
            r.w = w;
        } else {
            float h = r.w / want;
            r.y += (r.h - h) * 0.5f;
            r.h = h;
        }
    }
    float fill = Mathf::Clamp01(image.fillAmount);
    // A full fill skips this branch and is drawn like an ordinary image, so a complete radial fill
    // shows its sprite while a partial one is flat colour.
    if (image.type == Image::Type::Filled && fill < 1) {
        if (image.fillMethod == Image::FillMethod::Radial360) {
            // A wedge clockwise from the top, drawn as a fan of flat triangles.
            Vector2 c{r.x + r.w / 2, r.y + r.h / 2};
            // Up to 32 slices make a full turn, so a fill of 0.25 takes 8. The minimum of 1 keeps
            // a fill of 0 to a single triangle without area.
            int steps = std::max(1, static_cast<int>(std::ceil(fill * 32)));
            auto at = [&](float f) {
                float ang = f * 2 * Mathf::PI;
                // Sine drives x and cosine y, so f = 0 points straight up and f = 0.25 points
                // right. Separate half extents make the outline an ellipse in a box that is not
                // square.
                return Vector2{c.x + std::sin(ang) * r.w / 2, c.y + std::cos(ang) * r.h / 2};
            };
            for (int i = 0; i < steps; ++i)
                painter.FillTriangle(
                    c, at(fill * static_cast<float>(i) / static_cast<float>(steps)),
                    at(fill * static_cast<float>(i + 1) / static_cast<float>(steps)), color);
            return;
        }
        // The left edge stays put, and the sprite's own extent is cut by the same fraction as the
        // rectangle, so the picture is cropped rather than squeezed.
        if (image.fillMethod == Image::FillMethod::Horizontal) {
            r.w *= fill;
            if (sprite)
                painter.DrawSprite(r, sprite, color, 0, 0, fill, 1);
            else
                painter.FillRect(r, color);
        } else {
            // Other fill methods end up here and grow from the bottom edge, because r.y is the
            // bottom.
            r.h *= fill;
            if (sprite)
                painter.DrawSprite(r, sprite, color, 0, 0, 1, fill);
            else
                painter.FillRect(r, color);
        }
        return;
    }
    if (sprite)
        painter.DrawSprite(r, sprite, color);
    else
        painter.FillRect(r, color);
}

void UiRenderer::DrawText(const Text& text, Color color, CanvasPainter& painter) {
    const RectTransform* rt = text.rectTransform();
    if (!rt) return;
    PixelRect r = ToPixels(rt->ScreenRect());
    float scale = CanvasScale(text);
    TextStyle style;
    style.color = color;
    style.bold = text.bold();
    style.lineSpacing = text.lineSpacing > 0 ? text.lineSpacing : 1;
    Align(text.alignment, style.hAlign, style.vAlign);
    style.size =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)));
    if (text.resizeTextForBestFit) {
        // The largest size between the limits whose wrapped block fits the box.
        int lo = std::max(
            1, static_cast<int>(std::lround(static_cast<float>(text.resizeTextMinSize) * scale)));
        int hi = std::max(
            lo, static_cast<int>(std::lround(static_cast<float>(text.resizeTextMaxSize) * scale)));
        while (lo < hi) {
            // Rounding up guarantees progress: with lo 10 and hi 11, mid is 11, whereas rounding
            // down would give 10 and repeat forever once 10 fits. The search assumes that larger
            // sizes need at least as much room. `lo` is never tested at its starting value, so the
            // minimum size is used even when it overflows the box.
            int mid = (lo + hi + 1) / 2;
            TextStyle probe = style;
            probe.size = mid;
            float w = 0, h = 0;
            painter.text().Measure(text.text, probe, r.w, w, h);
            if (w <= r.w && h <= r.h)
                lo = mid;
            else
                hi = mid - 1;
        }
        style.size = lo;
    }
    painter.DrawText(text.text, r, style);
}

void UiRenderer::DrawWorldTexts(Engine& engine, CanvasPainter& painter, int width, int height,
                                const std::vector<Graphic*>& hud) {
    // Layout gets the same text engine that draws, so measured sizes match the glyphs, and the
    // widget list so that texts can avoid the widgets.
    for (const PlacedWorldText& t :
         LayOutWorldTexts(engine, painter.text(), width, height, occluders, hud))
        painter.DrawText(t.mesh->text, t.rect, t.style);
}

void UiRenderer::Draw(Engine& engine, CanvasPainter& painter, int width, int height) {
    time_ += engine.time().unscaledDeltaTime;
    UiSystem* ui = engine.FindService<UiSystem>();
    const std::vector<Graphic*> widgets = ui ? ui->DrawOrder() : std::vector<Graphic*>{};
    // The world's texts first, under the widgets they keep clear of.
    DrawWorldTexts(engine, painter, width, height, widgets);
    // World texts are already drawn by now; without a UI system the widgets and also the overlay
    // labels are skipped.
    if (!ui) return;
    InputField* focused = ui->focusedField();
    for (Graphic* g : widgets) {
        std::optional<Rect> clip = g->clipRect();
        if (clip) painter.PushClip(ToPixels(*clip));
        Color color = Multiply(g->color, ControlTint(*g));
        if (auto* image = dynamic_cast<Image*>(g))
            DrawImage(*image, color, painter);
        else if (auto* text = dynamic_cast<Text*>(g)) {
            DrawText(*text, color, painter);
            // The caret of the field being typed into, after its last character.
            if (focused && focused->textComponent.get() == text && std::fmod(time_, 1.0f) < 0.6f) {
                PixelRect r = ToPixels(text->rectTransform()->ScreenRect());
                TextStyle st;
                st.size =
                    std::max(1, static_cast<int>(std::lround(static_cast<float>(text->fontSize) *
                                                             CanvasScale(*text))));
                float w = 0, h = 0;
                // A width limit of 0 measures the text unwrapped, as one run for the caret to
                // follow.
                painter.text().Measure(text->text, st, 0, w, h);
                HAlign ha;
                VAlign va;
                Align(text->alignment, ha, va);
                // Centred text ends at half the box plus half its own width: in a box 200 wide,
                // text 60 wide ends at 130. Right-aligned text ends at the box's edge.
                float x = r.x + (ha == HAlign::Left     ? w
                                 : ha == HAlign::Center ? (r.w + w) / 2
                                                        : r.w);
                float lineH = static_cast<float>(st.size) * 1.2f;
                float y = va == VAlign::Top      ? r.y + r.h - lineH
                          : va == VAlign::Middle ? r.y + (r.h - lineH) / 2
                                                 : r.y;
                // The bar is 2 pixels wide, so its x is capped 2 short of the right edge to stay
                // inside the box when the text overflows.
                painter.FillRect({std::min(x + 1, r.x + r.w - 2), y, 2, lineH}, text->color);
            }
        }
        if (clip) painter.PopClip();
    }
    DrawOverlay(engine, painter, height);
}

void UiRenderer::DrawOverlay(Engine& engine, CanvasPainter& painter, int height) {
    OverlayService* overlay = engine.FindService<OverlayService>();
    if (!overlay) return;
    // With height 600, a label at y 10 that is 30 high gets its bottom edge at 560. Label font
    // sizes are used as given, without a canvas scale.
    for (const OverlayText& label : overlay->labels()) {
        // Overlay rectangles count from the top; the painter's from the bottom.
        PixelRect r{label.rect.x, static_cast<float>(height) - label.rect.y - label.rect.height,
                    label.rect.width, label.rect.height};
        TextStyle style;
        style.size = std::max(1, label.fontSize);
        style.color = label.color;
        Align(label.alignment, style.hAlign, style.vAlign);
        painter.DrawText(label.text, r, style);
    }
}

}  // namespace drav::render
