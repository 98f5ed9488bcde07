/*
 * Creates the window and its GL context together, trying one GL dialect and then, if that was the
 * desktop one, falling back to ES. Success leaves the context current, so GL calls, buffer swaps
 * and size queries may follow; those assume Open returned true. The destructor releases whatever
 * Open managed to create.
 */
#include "app/game_window.h"

#include "platform/log/log.h"

#include <epoxy/gl.h>

namespace drav::app {

GameWindow::~GameWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

bool GameWindow::Open(const AppOptions& o, std::string* error) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // With gles off this tries desktop and then ES; with gles on, the first pass is already ES and
    // the break below stops a second identical try.
    for (bool es : {o.gles, true}) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow("DRAV-617", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   o.width, o.height, flags);
        if (!window_) {
            if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            dialect_ = es ? render::GlDialect::Gles300 : render::GlDialect::Desktop330;
            break;
        }
        Log::Warn(std::string("GL context (") + (es ? "ES 3.0" : "3.3 core") +
                  ") failed: " + SDL_GetError());
        // SDL fixes the pixel format from the attributes when the window is created, so another
        // dialect needs a new window. Clearing the pointer keeps the destructor from destroying it
        // twice.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (es) break;
    }
    if (!context_) {
        if (error) *error = "no OpenGL 3.3 core or OpenGL ES 3.0 context is available";
        return false;
    }
    if (SDL_GL_SetSwapInterval(o.vsync ? 1 : 0) != 0 && o.vsync)
        Log::Warn(std::string("vsync not available: ") + SDL_GetError());
    // glGetString needs a current context, which SDL_GL_CreateContext has made.
    description_ = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " on " +
                   reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return true;
}

void GameWindow::Swap() { SDL_GL_SwapWindow(window_); }

void GameWindow::Sizes(int& pw, int& ph, int& ww, int& wh) const {
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
}

}  // namespace drav::app
