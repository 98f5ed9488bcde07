#pragma once

#include "platform/math/vector3.h"
#include "platform/render/canvas_painter.h"
#include "platform/render/world_text_layout.h"

#include <vector>

namespace drav {
class Camera;
class Engine;
class Graphic;
class Image;
class Text;
}  // namespace drav

namespace drav::render {

/// Draws the platform's UI over the 3D view: world text meshes first, then every canvas
/// widget in drawing order (pictures, labels, and the caret of the focused input field),
/// clipped by their masks and tinted by their controls' state. A world text behind a wall
/// or a hill is not drawn.
/// The font size a world text `size` pixels high is rendered at: one of a few, the text
/// drawn scaled from it.
int WorldTextRasterSize(float size);

class UiRenderer {
  public:
    /// Layers of the colliders that hide world texts behind them (the scenery's).
    int occluders = 1 << 0;

    /// One canvas frame of the engine's UI on a screen of `width` × `height` pixels.
    void Draw(Engine& engine, CanvasPainter& painter, int width, int height);

  private:
    void DrawImage(const Image& image, Color color, CanvasPainter& painter);
    void DrawText(const Text& text, Color color, CanvasPainter& painter);
    void DrawWorldTexts(Engine& engine, CanvasPainter& painter, int width, int height,
                        const std::vector<Graphic*>& hud);
    void DrawOverlay(Engine& engine, CanvasPainter& painter, int height);
    float time_ = 0;
};

}  // namespace drav::render
