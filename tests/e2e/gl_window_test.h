// A hidden desktop-GL window with the game's renderer, for tests that draw real frames on
// the virtual display and read the pixels back. Each test gets a fresh window; pictures go
// to e2e-shots/ in the build folder.
#pragma once

#include "platform/render/renderer.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace drav::test {

// The size of every window these tests draw in, and of their pictures.
inline constexpr int kW = 1280, kH = 720;

class GlWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window =
            SDL_CreateWindow("drav617 test", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        context = SDL_GL_CreateContext(window);
        ASSERT_NE(context, nullptr) << SDL_GetError();
        renderer = std::make_unique<render::Renderer>();
        std::string error;
        ASSERT_TRUE(renderer->Init(render::GlDialect::Desktop330,
                                   render::TextEngine::DefaultFontDirs(), &error))
            << error;
        std::filesystem::create_directories("e2e-shots");
    }
    void TearDown() override {
        renderer.reset();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<render::Renderer> renderer;
};

}  // namespace drav::test
