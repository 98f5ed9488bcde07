/*
 * Renders a frame in two stages: the 3D scene with its particles, at a resolution set by the
 * quality level, then the 2D canvas layers at full window size. A reduced scene goes through an
 * offscreen target and is stretched to the window before the layers are painted, so text and
 * controls stay sharp. Init must succeed before the first frame, and GL calls need a current
 * context throughout.
 */
#include "platform/render/renderer.h"

#include "platform/graphics/graphics_world.h"

#include <algorithm>
#include <cmath>

namespace drav::render {

Renderer::Renderer() = default;

Renderer::~Renderer() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

bool Renderer::Init(GlDialect dialect, const std::vector<std::string>& fontDirs,
                    std::string* error) {
    // Text comes first because the painter's Init is handed it.
    text_.Init(fontDirs);
    if (!scene_.Init(dialect, error) || !painter_.Init(dialect, text_, error)) return false;
    scene_.WarmUp();
    return true;
}

// Keeps the target while the size stays the same. On a change the buffer names are reused and just
// their storage is replaced. The target is left bound only when it was rebuilt, so callers bind it
// themselves.
void Renderer::EnsureTarget(int w, int h) {
    if (w == targetW_ && h == targetH_ && fbo_) return;
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    targetW_ = w;
    targetH_ = h;
}

void Renderer::RenderFrame(GraphicsWorld& world, int width, int height) {
    stats_ = {};
    const QualityProfile& q = QualityProfiles()[static_cast<std::size_t>(world.quality.level)];
    // 1280 by 720 at scale 0.5 gives 640 by 360, a quarter of the pixels. The lower bound of 1
    // keeps a tiny or zero-sized window from asking for an empty target.
    int sw =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * q.resolutionScale)));
    int sh =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * q.resolutionScale)));
    const std::vector<ParticleVisuals::Particle> dots = particles_.Live();
    if (sw == width && sh == height) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        scene_.Render(world, width, height, stats_, &dots);
    } else {
        // Draw small, then stretch to the screen: the cost of every pixel of the 3D view
        // falls with the square of the scale.
        EnsureTarget(sw, sh);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        scene_.Render(world, sw, sh, stats_, &dots);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Copies colour alone; the scene's depth stays in the offscreen target.
        glBlitFramebuffer(0, 0, sw, sh, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        ++stats_.drawCalls;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    painter_.Begin(width, height);
    // Layers run in list order, all between Begin and End.
    for (const CanvasLayer& layer : layers_) layer(painter_, width, height);
    painter_.End(stats_);
}

// Reads the window's own framebuffer, so call it after RenderFrame and before the buffers are
// swapped, when its contents are still defined.
Image Renderer::ReadScreen(int width, int height) const {
    Image img;
    img.width = width;
    img.height = height;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) *
                                   static_cast<std::size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    img.rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int y = 0; y < height; ++y)  // GL rows run bottom-up, images top-down
        for (int x = 0; x < width; ++x) {
            // At height 720, image row 0 comes from GL row 719.
            const std::uint8_t* s =
                &rgba[static_cast<std::size_t>(((height - 1 - y) * width + x) * 4)];
            std::uint8_t* d = &img.rgb[static_cast<std::size_t>((y * width + x) * 3)];
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
    return img;
}

}  // namespace drav::render
