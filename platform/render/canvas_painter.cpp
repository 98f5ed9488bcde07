/*
 * Queues coloured, textured triangles on the CPU between Begin and End, then uploads them together
 * and draws them with alpha blending. Neighbouring triangles with the same texture and clip share
 * a run, and runs are drawn in queue order, so later shapes cover earlier ones. Solid fills,
 * sprites and glyphs all sample the text engine's atlas, which lets them share runs. Init must
 * come first, as it supplies the text engine and the GL objects.
 */
#include "platform/render/canvas_painter.h"

#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <cmath>

namespace drav::render {

namespace {
// Clamps before scaling, so out-of-range colours saturate instead of wrapping: 1.5 gives 255 and
// 0.5 gives 128.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}
}  // namespace

CanvasPainter::~CanvasPainter() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

bool CanvasPainter::Init(GlDialect dialect, TextEngine& text, std::string* error) {
    text_ = &text;
    if (!program_.Build(CanvasShader(), dialect, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // The attribute calls below record whichever buffer is bound here, so this has to precede
    // them.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(kAttribPosition);
    glVertexAttribPointer(kAttribPosition, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(kAttribUv);
    glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(kAttribColor);
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, rgba)));
    glBindVertexArray(0);
    return true;
}

void CanvasPainter::Begin(int width, int height) {
    width_ = width;
    height_ = height;
    // Clearing keeps the allocated capacity, so later frames of similar size need no new memory.
    vertices_.clear();
    runs_.clear();
    clips_.clear();
    clipStack_.clear();
}

void CanvasPainter::Quad(PixelRect r, float u0, float v0, float u1, float v1, Color c,
                         GLuint texture) {
    if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
    int clip = clipStack_.empty() ? -1 : clipStack_.back();
    // Only the last run can be extended. Textures A, B, A give three runs, since joining the two A
    // runs would change what covers what.
    if (runs_.empty() || runs_.back().texture != texture || runs_.back().clip != clip)
        runs_.push_back({texture, clip, vertices_.size(), 0});
    std::uint8_t col[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    const Vertex a{r.x, r.y, u0, v0, {col[0], col[1], col[2], col[3]}};
    const Vertex b{r.x + r.w, r.y, u1, v0, {col[0], col[1], col[2], col[3]}};
    const Vertex cc{r.x + r.w, r.y + r.h, u1, v1, {col[0], col[1], col[2], col[3]}};
    const Vertex d{r.x, r.y + r.h, u0, v1, {col[0], col[1], col[2], col[3]}};
    // Two triangles that share the diagonal from a to cc.
    vertices_.insert(vertices_.end(), {a, b, cc, a, cc, d});
    runs_.back().count += 6;
}

void CanvasPainter::FillRect(PixelRect r, Color c) {
    float u = 0, v = 0;
    text_->WhiteUv(u, v);
    // All four corners get the same uv, so the whole rectangle takes its colour from one point of
    // the atlas.
    Quad(r, u, v, u, v, c, 0);  // texture 0 stands for the atlas, bound at draw time
}

void CanvasPainter::StrokeRect(PixelRect r, Color c, float t) {
    FillRect({r.x, r.y, r.w, t}, c);
    FillRect({r.x, r.y + r.h - t, r.w, t}, c);
    // The side bars leave out the corners already covered above, so a translucent colour is not
    // blended twice there. With r.h = 100 and t = 2 they are 96 high.
    FillRect({r.x, r.y + t, t, r.h - 2 * t}, c);
    FillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

void CanvasPainter::DrawImage(PixelRect r, GLuint texture, Color tint, float u0, float v0, float u1,
                              float v1) {
    // A handle of 0 would be taken for the atlas by End, so a missing texture is drawn as a flat
    // rectangle in the tint.
    if (!texture) {
        FillRect(r, tint);
        return;
    }
    Quad(r, u0, v0, u1, v1, tint, texture);
}

void CanvasPainter::DrawSprite(PixelRect r, const std::shared_ptr<const SpriteImage>& sprite,
                               Color tint, float su0, float sv0, float su1, float sv1) {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    if (!text_->AtlasImage(sprite, u0, v0, u1, v1)) {
        FillRect(r, tint);
        return;
    }
    // Maps the part chosen within the sprite onto its place in the atlas: with u0 = 0.2, u1 = 0.6
    // and su0 = 0.5, the left edge samples 0.4.
    Quad(r, u0 + (u1 - u0) * su0, v0 + (v1 - v0) * sv0, u0 + (u1 - u0) * su1, v0 + (v1 - v0) * sv1,
         tint, 0);
}

void CanvasPainter::FillTriangle(Vector2 a, Vector2 b, Vector2 c, Color color) {
    if (color.a <= 0) return;
    float u = 0, v = 0;
    text_->WhiteUv(u, v);
    int clip = clipStack_.empty() ? -1 : clipStack_.back();
    // Same rule as in Quad, so wedges join the run of neighbouring fills, sprites and text.
    if (runs_.empty() || runs_.back().texture != 0 || runs_.back().clip != clip)
        runs_.push_back({0, clip, vertices_.size(), 0});
    std::uint8_t k[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    for (Vector2 p : {a, b, c}) vertices_.push_back({p.x, p.y, u, v, {k[0], k[1], k[2], k[3]}});
    runs_.back().count += 3;
}

void CanvasPainter::DrawText(std::string_view text, PixelRect r, const TextStyle& style) {
    glyphScratch_.clear();
    text_->Layout(text, r, style, glyphScratch_);
    for (const GlyphQuad& q : glyphScratch_) Quad(q.screen, q.u0, q.v0, q.u1, q.v1, style.color, 0);
}

void CanvasPainter::PushClip(PixelRect r) {
    if (!clipStack_.empty()) {
        const PixelRect& p = clips_[static_cast<std::size_t>(clipStack_.back())];
        float x0 = std::max(r.x, p.x), y0 = std::max(r.y, p.y);
        float x1 = std::min(r.x + r.w, p.x + p.w), y1 = std::min(r.y + r.h, p.y + p.h);
        // Rectangles that do not overlap would give a negative size: a parent ending at x = 100
        // and a clip starting at 150 give -50. It becomes 0, and End skips runs with such an empty
        // clip.
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    // Widgets under one mask share its clip, and so their draw.
    for (int i = static_cast<int>(clips_.size()) - 1;
         i >= 0 && i + 4 >= static_cast<int>(clips_.size()); --i) {
        // Only the four newest clips are compared, indices 9 down to 6 when there are ten, which
        // bounds the cost of a push.
        const PixelRect& c = clips_[static_cast<std::size_t>(i)];
        if (c.x == r.x && c.y == r.y && c.w == r.w && c.h == r.h) {
            clipStack_.push_back(i);
            return;
        }
    }
    // Clips stay in this list after their pop, because queued runs refer to them by index until
    // End.
    clips_.push_back(r);
    clipStack_.push_back(static_cast<int>(clips_.size()) - 1);
}

void CanvasPainter::PopClip() {
    // A pop without a matching push is ignored.
    if (!clipStack_.empty()) clipStack_.pop_back();
}

void CanvasPainter::End(FrameStats& stats) {
    if (vertices_.empty()) return;
    // Done after all queueing, so that glyphs and sprites added to the atlas during this frame are
    // in the texture before it is drawn.
    GLuint atlas = text_->UploadTexture();
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    std::size_t bytes = vertices_.size() * sizeof(Vertex);
    // Grows to at least double: needing 1100 bytes with a capacity of 1000 allocates 2000, so a
    // slowly growing canvas seldom changes the buffer size.
    if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
    // Fresh storage each frame lets the driver keep the previous contents for draws still in
    // progress instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses its own factors so that it accumulates as coverage: 0.5 over an opaque 1 gives
    // 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(program_.Uniform("uScreen"), static_cast<float>(width_),
                static_cast<float>(height_));
    glUniform1i(program_.Uniform("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    for (const Run& run : runs_) {
        if (run.clip >= 0) {
            const PixelRect& c = clips_[static_cast<std::size_t>(run.clip)];
            if (c.w <= 0 || c.h <= 0) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(std::floor(c.x)), static_cast<GLint>(std::floor(c.y)),
                      static_cast<GLsizei>(std::ceil(c.w)), static_cast<GLsizei>(std::ceil(c.h)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // Resolves the 0 marker to the real atlas handle.
        glBindTexture(GL_TEXTURE_2D, run.texture ? run.texture : atlas);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        ++stats.drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

}  // namespace drav::render
