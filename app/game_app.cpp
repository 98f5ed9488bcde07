#include "app/game_app.h"

#include "app/autoplay_input.h"
#include "app/game_window.h"
#include "app/mixer_audio.h"
#include "app/run_stats.h"
#include "app/sdl_input.h"
#include "content/game/register_game.h"
#include "content/level/level_preload.h"
#include "menu/application_quit.h"
#include "platform/anim/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/graphics/graphics_world.h"
#include "platform/graphics/quality_settings.h"
#include "platform/log/log.h"
#include "platform/nav/nav_mesh.h"
#include "platform/net/network_service.h"
#include "platform/render/renderer.h"
#include "platform/render/ui_renderer.h"
#include "platform/scene/engine.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_system.h"

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace drav::app {

namespace {

std::atomic<bool> g_stop{false};
extern "C" void OnSignal(int) { g_stop = true; }

// Resident memory now and at its peak, in MB, from the kernel's account of the process
// (0 where there is none).
void ResidentMemory(long& nowMb, long& peakMb) {
    nowMb = peakMb = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        long kb = 0;
        if (std::sscanf(line.c_str(), "VmRSS: %ld kB", &kb) == 1) nowMb = kb / 1024;
        if (std::sscanf(line.c_str(), "VmHWM: %ld kB", &kb) == 1) peakMb = kb / 1024;
    }
}

// Processor time of the calling thread so far, in milliseconds.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Frame times of the run, for the closing summary.
struct FrameClock {
    std::vector<double> ms;
    std::vector<double> cpu;  // the main thread's processor time in each frame
    void Add(double v, double cpuMs) {
        ms.push_back(v);
        cpu.push_back(cpuMs);
    }
    void Report(const render::FrameStats* stats) const {
        if (ms.empty()) return;
        std::vector<double> sorted = ms;
        // The first frames build GPU meshes and glyphs; leave them out of the steady figure.
        std::size_t skip = std::min<std::size_t>(sorted.size() / 10, 30);
        sorted.erase(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(skip));
        if (sorted.empty()) return;
        double sum = 0;
        for (double v : sorted) sum += v;
        std::sort(sorted.begin(), sorted.end());
        double p95 = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
        // The longest hitch of play: every frame after the first (which loads the scene).
        auto worst = ms.size() > 1 ? std::max_element(ms.begin() + 1, ms.end()) : ms.begin();
        double longest = *worst;
        std::string line = "frames " + std::to_string(ms.size()) + ", mean frame " +
                           std::to_string(sum / static_cast<double>(sorted.size())) +
                           " ms, median " + std::to_string(sorted[sorted.size() / 2]) +
                           " ms, p95 " + std::to_string(p95) + " ms, max " +
                           std::to_string(longest) + " ms (frame " +
                           std::to_string(worst - ms.begin() + 1) + ")";
        double cpuSum = 0;
        for (std::size_t i = skip; i < cpu.size(); ++i) cpuSum += cpu[i];
        line += ", main thread " + std::to_string(cpuSum / static_cast<double>(cpu.size() - skip)) +
                " ms of processor time a frame";
        if (stats)
            line += "; last frame: " + std::to_string(stats->drawCalls) + " draw calls, " +
                    std::to_string(stats->instances) + " objects drawn, " +
                    std::to_string(stats->shadowCasters) + " shadow casters, " +
                    std::to_string(stats->culled) + " culled, " + std::to_string(stats->triangles) +
                    " triangles drawn, " + std::to_string(stats->shadowTriangles) +
                    " into the shadow map";
        long nowMb = 0, peakMb = 0;
        ResidentMemory(nowMb, peakMb);
        if (nowMb > 0)
            line += "; resident " + std::to_string(nowMb) + " MB (peak " + std::to_string(peakMb) +
                    " MB)";
        Log::Info(line);
    }
};

// The scene the run starts in: build index 0 unless the command line names another, by
// build index or by name.
bool LoadFirstScene(Engine& engine, const std::string& scene) {
    if (scene.empty()) return engine.scenes().LoadSceneNow(0);
    bool number = scene.size() < 6 && scene.find_first_not_of("0123456789") == std::string::npos;
    bool loaded = number ? engine.scenes().LoadSceneNow(std::stoi(scene))
                         : engine.scenes().LoadSceneNow(scene);
    if (!loaded) Log::Error("no scene \"" + scene + "\" (the scenes: 0 Startup, 1 Level, Demo)");
    return loaded;
}

// A game that ends in an online room says so before it goes: the room hears of it at once
// (the leave is delivered reliably, unlike the last datagram of a closing connection), so
// the other player is not left waiting for a timeout. Bounded to about a second.
void LeaveTheRoom(net::NetClient& client) {
    if (client.InRoom() && client.LeaveRoom())
        for (int i = 0; i < 100 && client.InRoom(); ++i) {
            client.SendOutgoing();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            client.Service();
        }
    client.Disconnect();
}

}  // namespace

int RunGame(const AppOptions& o) {
    spdlog::set_level(spdlog::level::from_str(o.logLevel));
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    // Headless runs need no device at all; SDL is not even started.
    if (!o.headless && SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("cannot start the video system: ") + SDL_GetError() +
                   " (no display? run with --headless)");
        return 1;
    }

    int code = 0;
    {
        // Declared before the engine: sources stop their voices while the scene unloads.
        std::unique_ptr<MixerAudio> audio;
        if (!o.headless) {
            audio = std::make_unique<MixerAudio>();
            if (!audio->Open()) audio.reset();
        }
        // The level's ground and pictures are made meanwhile, on a worker.
        content::level::LevelPreload preload;
        Engine engine;
        // Every launch draws its own rolls unless --seed asks for a run to repeat.
        const std::uint64_t seed =
            o.seed ? *o.seed : std::random_device{}() * 4294967296ull + std::random_device{}();
        engine.random().Seed(seed);
        Log::Info("random seed " + std::to_string(seed));
        if (audio) engine.Service<AudioSystem>().backend = audio.get();
        if (!o.dataDir.empty()) engine.Service<PrefsService>().Open(o.dataDir);
        for (const auto& [key, value] : o.storeInts)
            engine.Service<PrefsService>().store().SetInt(key, value);
        content::RegisterGame(engine, {.menu = !o.skipMenu,
                                       .difficulty = o.difficulty,
                                       .weapons = o.weapons,
                                       .skipIntro = o.skipIntro});
        GraphicsWorld& world = engine.Service<GraphicsWorld>();
        // Far characters are posed less often, by the quality level (a window's run only:
        // headless runs and tests pose everything every frame).
        engine.Service<AnimationSystem>().useDistanceLod = !o.headless;
        if (o.quality >= 0) QualitySettings::SetQualityLevel(o.quality);
        if (o.netPort > 0) {
            NetworkService& net = engine.Service<NetworkService>();
            net::NetSettings settings = net.client().Settings();
            settings.port = static_cast<std::uint16_t>(o.netPort);
            net.Configure(settings);
        }
        std::unique_ptr<RunStats> stats;
        if (!o.stats.empty()) stats = std::make_unique<RunStats>(engine);
        o.shot.Install(engine);  // before the renderer's hook: the pose is set, then drawn

        std::unique_ptr<GameWindow> window;
        std::unique_ptr<SdlInput> input;
        std::unique_ptr<render::Renderer> renderer;
        // The window closed, a signal, or the menu's exit button.
        auto quitting = [&] {
            const ApplicationQuit* quit = engine.FindService<ApplicationQuit>();
            return g_stop || (input && input->quitRequested()) || (quit && quit->requested);
        };
        int frame = 0;
        bool captured = false;
        bool soundPaused = false;
        bool ready = true;
        if (!o.headless) {
            window = std::make_unique<GameWindow>();
            renderer = std::make_unique<render::Renderer>();
            std::string error;
            if (!window->Open(o, &error)) {
                Log::Error(error);
                ready = false;
            } else {
                Log::Info("graphics: " + window->description());
                if (!renderer->Init(window->dialect(), o.fontDirs, &error)) {
                    Log::Error("renderer: " + error);
                    ready = false;
                }
                // The level's first frames draw its meshes in full while their simpler
                // forms are made aside.
                renderer->scene().SetBackgroundLods(true);
            }
        }
        if (!ready) {
            code = 1;
        } else if (!o.headless) {
            renderer->AddCanvasLayer(
                [&engine, ui = std::make_shared<render::UiRenderer>()](
                    render::CanvasPainter& p, int w, int h) { ui->Draw(engine, p, w, h); });
            input = std::make_unique<SdlInput>();
            engine.SetInputBackend(input.get());
            SDL_StopTextInput();  // typing goes on only while an input field has the focus
            engine.AddHook(FramePhase::Render, [&] {
                int pw, ph, ww, wh;
                window->Sizes(pw, ph, ww, wh);
                input->SetScreen(pw, ph, ww, wh);
                if (audio && input->inBackground() != soundPaused) {
                    soundPaused = !soundPaused;
                    audio->PauseAll(soundPaused);
                }
                // A focused field takes text: on phones this brings up the on-screen keyboard.
                UiSystem* ui = engine.FindService<UiSystem>();
                bool typing = ui && ui->focusedField();
                if (typing != (SDL_IsTextInputActive() == SDL_TRUE)) {
                    if (typing)
                        SDL_StartTextInput();
                    else
                        SDL_StopTextInput();
                }
                renderer->particles().Update(
                    engine.scene(), engine.time().deltaTime,
                    render::ParticleVisuals::ShareForQuality(world.quality.level));
                renderer->RenderFrame(world, pw, ph);
                bool last = (o.frames > 0 && frame + 1 >= o.frames) || quitting();
                if (last && !o.screenshot.empty() && !captured) {
                    captured = true;
                    if (render::WritePng(o.screenshot, renderer->ReadScreen(pw, ph)))
                        Log::Info("screenshot written to " + o.screenshot);
                }
                window->Swap();
            });
        } else if (!o.screenshot.empty()) {
            Log::Warn("--screenshot needs a window; nothing is drawn with --headless");
        }

        std::unique_ptr<AutoplayInput> autoplay;
        if (ready && o.autoplay) {
            autoplay = std::make_unique<AutoplayInput>(engine, o.difficulty, input.get());
            autoplay->SetOnlineRoom(o.online);
            engine.SetInputBackend(autoplay.get());
        }
        if (ready && !LoadFirstScene(engine, o.scene)) {
            code = 2;
            ready = false;
        }
        // A seeded run repeats itself only if every path is planned over the same mesh: a
        // mesh baked bit by bit as agents ask, partly in the background, differs with what
        // the cache held and with the worker's timing. Asked for, each scene's whole mesh
        // is made (or read from the cache) before its first frame.
        bool bakeScene = ready && o.bakeNavMesh;
        if (o.bakeNavMesh)
            engine.scenes().AddLoadedListener([&bakeScene](Scene&) { bakeScene = true; });
        FrameClock clock;
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        while (ready && !quitting() && (o.frames == 0 || frame < o.frames)) {
            if (bakeScene) {
                bakeScene = false;
                engine.Service<NavMeshService>().BakeAll(
                    static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
            }
            auto now = Clock::now();
            float measured = std::chrono::duration<float>(now - last).count();
            last = now;
            // A stall (a debugger, a dragged window) must not become one giant step.
            float dt = o.fixedDt > 0 ? o.fixedDt : std::min(measured, 0.1f);
            auto begin = Clock::now();
            double cpuBegin = ThreadCpuMs();
            engine.Step(frame == 0 && o.fixedDt <= 0 ? 1.0f / 60 : dt);
            clock.Add(std::chrono::duration<double, std::milli>(Clock::now() - begin).count(),
                      ThreadCpuMs() - cpuBegin);
            ++frame;
            if (stats) stats->Frame();
            // Online the other peer and the server live in real time: while connected,
            // fixed steps are not taken faster than the clock, or this peer's monsters,
            // timers and retries would run ahead of them.
            if (o.fixedDt > 0 &&
                engine.Service<NetworkService>().client().IsConnectingOrConnected())
                std::this_thread::sleep_until(begin + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<float>(o.fixedDt)));
        }
        clock.Report(renderer ? &renderer->lastStats() : nullptr);
        if (autoplay) autoplay->Report();
        if (stats) stats->Write(o.stats, frame);
        engine.SetInputBackend(nullptr);
        engine.scenes().UnloadAll();  // while the GL context and the sound device still exist
        LeaveTheRoom(engine.Service<NetworkService>().client());
        renderer.reset();
        window.reset();
    }
    if (!o.headless) SDL_Quit();
    return code;
}

}  // namespace drav::app
