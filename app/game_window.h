#pragma once

#include "app/app_options.h"
#include "platform/render/shaders.h"

#include <SDL2/SDL.h>

#include <string>

namespace drav::app {

/// The SDL window with its GL context: desktop OpenGL 3.3 core, or OpenGL ES 3.0 when
/// asked for or when the desktop profile is not available.
class GameWindow {
  public:
    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// Opens the window; false with the reason when there is no display or no usable GL.
    bool Open(const AppOptions& options, std::string* error);
    void Swap();
    /// Drawable size in pixels and window size in points.
    void Sizes(int& pixelW, int& pixelH, int& windowW, int& windowH) const;
    render::GlDialect dialect() const { return dialect_; }
    std::string description() const { return description_; }

  private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    render::GlDialect dialect_ = render::GlDialect::Desktop330;
    std::string description_;
};

}  // namespace drav::app
