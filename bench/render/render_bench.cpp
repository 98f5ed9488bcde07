// Frame cost of the demo scene per graphics quality level, on whatever GL the display
// offers (Mesa llvmpipe under Xvfb: `xvfb-run -a build/bench/render_bench`). Compare the
// levels' times with each other within one run.
#include "content/game/register_game.h"
#include "content/scenes/demo_scene.h"
#include "platform/graphics/graphics_world.h"
#include "platform/graphics/quality_settings.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Opens a hidden window with a GL context, loads the demo scene at the quality level given as the
// argument, and times an engine step plus a rendered frame. Set-up failures are reported as
// skipped runs with a message. SDL, window and context are created and torn down on every call, so
// levels share none of them.
constexpr int kW = 1280, kH = 720;

void BM_DemoFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY") || SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    // SDL applies these attributes to windows and contexts created afterwards, so they have to
    // come first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow("bench", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext ctx = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!ctx) {
        state.SkipWithError("no GL 3.3 context");
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return;
    }
    {
        // The inner scope destroys the renderer and the engine while the GL context still exists.
        drav::Engine engine;
        drav::content::RegisterGame(engine);
        engine.scenes().LoadSceneNow(drav::content::kDemoSceneName);
        drav::QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
        drav::render::Renderer renderer;
        std::string error;
        if (!renderer.Init(drav::render::GlDialect::Desktop330,
                           drav::render::TextEngine::DefaultFontDirs(), &error)) {
            state.SkipWithError(error.c_str());
        } else {
            for (int i = 0; i < 3; ++i)
                renderer.RenderFrame(drav::GraphicsWorld::Current(), kW, kH);  // warm caches
            // Completes the warm-up frames, so their work does not spill into the first timed one.
            glFinish();
            for (auto _ : state) {
                engine.Step(1.0f / 60);
                renderer.RenderFrame(drav::GraphicsWorld::Current(), kW, kH);
                glFinish();  // count the GPU's (here: llvmpipe's) work, not just the submission
            }
            // These describe the last frame only, not an average.
            state.counters["draw_calls"] = renderer.lastStats().drawCalls;
            state.counters["objects"] = renderer.lastStats().instances;
        }
    }
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
// Wall time is used because rendering done on other threads or the GPU would be missing from this
// thread's CPU time.
BENCHMARK(BM_DemoFrame)->Arg(2)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
