#pragma once

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/gl_program.h"
#include "platform/render/text_engine.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace drav::render {

struct FrameStats;

/// Immediate 2D drawing over the 3D view in screen pixels (origin bottom-left): filled
/// rectangles, images and text, batched into as few draws as texture and clip changes allow.
class CanvasPainter {
  public:
    CanvasPainter() = default;
    ~CanvasPainter();
    CanvasPainter(const CanvasPainter&) = delete;
    CanvasPainter& operator=(const CanvasPainter&) = delete;

    bool Init(GlDialect dialect, TextEngine& text, std::string* error);

    /// Starts a canvas frame on a screen of `width` × `height` pixels.
    void Begin(int width, int height);
    void FillRect(PixelRect r, Color c);
    /// An outline `thickness` pixels wide inside `r`.
    void StrokeRect(PixelRect r, Color c, float thickness);
    /// A texture (RGBA, premultiplied not required) stretched over `r`.
    void DrawImage(PixelRect r, GLuint texture, Color tint, float u0 = 0, float v0 = 0,
                   float u1 = 1, float v1 = 1);
    /// A sprite from the atlas stretched over `r`, tinted; uv (0..1 of the sprite) picks a part.
    void DrawSprite(PixelRect r, const std::shared_ptr<const SpriteImage>& sprite, Color tint,
                    float su0 = 0, float sv0 = 0, float su1 = 1, float sv1 = 1);
    /// A flat triangle (a wedge of a radial fill).
    void FillTriangle(Vector2 a, Vector2 b, Vector2 c, Color color);
    void DrawText(std::string_view text, PixelRect r, const TextStyle& style);
    /// Limits drawing to `r` (intersected with the current clip) until the matching pop.
    void PushClip(PixelRect r);
    void PopClip();
    /// Draws everything queued since Begin.
    void End(FrameStats& stats);

    TextEngine& text() { return *text_; }

  private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t rgba[4];
    };
    struct Run {
        GLuint texture;
        int clip;  // index into clips_, −1 = none
        std::size_t first, count;
    };
    void Quad(PixelRect r, float u0, float v0, float u1, float v1, Color c, GLuint texture);

    GlProgram program_;
    TextEngine* text_ = nullptr;
    GLuint vao_ = 0, vbo_ = 0;
    std::size_t capacity_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    std::vector<PixelRect> clips_;
    std::vector<int> clipStack_;
    std::vector<GlyphQuad> glyphScratch_;
};

}  // namespace drav::render
