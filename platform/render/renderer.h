#pragma once

#include "platform/render/canvas_painter.h"
#include "platform/render/png_image.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/text_engine.h"

#include <functional>
#include <string>
#include <vector>

namespace drav {
class GraphicsWorld;
}

namespace drav::render {

/// Draws one frame: the 3D view at the quality level's resolution scale, scaled up to the
/// screen, then the canvas layers on top at full resolution. Needs a current GL context
/// for its whole life.
class Renderer {
  public:
    /// Draws one canvas layer; called every frame in the order added.
    using CanvasLayer = std::function<void(CanvasPainter&, int width, int height)>;

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Builds everything; false with the reason when the GL context cannot run it.
    bool Init(GlDialect dialect, const std::vector<std::string>& fontDirs, std::string* error);
    void AddCanvasLayer(CanvasLayer layer) { layers_.push_back(std::move(layer)); }
    /// Draws the world and the canvas into the default framebuffer of `width` × `height`.
    void RenderFrame(GraphicsWorld& world, int width, int height);
    /// The particles drawn with the world; the app advances them every frame.
    ParticleVisuals& particles() { return particles_; }
    /// The default framebuffer as an image (after RenderFrame, before the buffer swap).
    Image ReadScreen(int width, int height) const;
    const FrameStats& lastStats() const { return stats_; }
    SceneRenderer& scene() { return scene_; }
    TextEngine& text() { return text_; }
    CanvasPainter& painter() { return painter_; }

  private:
    void EnsureTarget(int width, int height);
    SceneRenderer scene_;
    TextEngine text_;
    CanvasPainter painter_;
    std::vector<CanvasLayer> layers_;
    ParticleVisuals particles_;
    FrameStats stats_;
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
    int targetW_ = 0, targetH_ = 0;
};

}  // namespace drav::render
