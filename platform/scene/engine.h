#pragma once

#include "platform/input/input.h"
#include "platform/math/random_source.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"
#include "platform/scene/time.h"

#include <deque>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace drav {

class Scene;

/// The points of a frame where services hook in, in the order they run.
enum class FramePhase {
    Input,        ///< after the touch list is read (UI pointer routing)
    Network,      ///< network events
    Web,          ///< finished web requests
    Physics,      ///< physics step and trigger enter/exit
    Navigation,   ///< after LateUpdate
    Render,       ///< after end-of-frame destruction and scene loads
    NetworkSend,  ///< last
};

/// A subsystem that lives as long as the engine (physics world, audio, web, network).
class EngineService {
  public:
    virtual ~EngineService() = default;
};

/// The running engine: clock, input, random source, scenes, templates, routines and the
/// services, stepped one frame at a time. Exactly one is current; its constructor makes
/// it so and tests create one per case.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The current engine; creating an engine is the caller's job.
    static Engine& Current();
    static bool HasCurrent();
    /// Makes this engine the current one (two peers stepped in one process by a test).
    void MakeCurrent();

    ObjectRegistry& registry() { return registry_; }
    TimeState& time() { return time_; }
    RandomSource& random() { return random_; }
    InputState& input() { return input_; }
    SceneManager& scenes() { return scenes_; }
    Scene& scene() { return scenes_.active(); }
    TemplateLibrary& templates() { return templates_; }
    RoutineScheduler& routines() { return routines_; }

    /// Where each frame's input comes from; null means no input.
    void SetInputBackend(InputBackend* backend) { inputBackend_ = backend; }

    /// The service of type S, created on first use with `S(Engine&)`.
    template <class S>
    S& Service() {
        auto key = std::type_index(typeid(S));
        auto it = services_.find(key);
        if (it != services_.end()) return static_cast<S&>(*it->second);
        auto created = std::make_unique<S>(*this);
        S& ref = *created;
        services_.emplace(key, std::move(created));
        serviceOrder_.push_back(key);
        return ref;
    }
    /// The service of type S if it exists.
    template <class S>
    S* FindService() {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    using HookId = int;
    /// Runs `fn` at `phase` of every frame, after the hooks added before it.
    HookId AddHook(FramePhase phase, std::function<void()> fn);
    void RemoveHook(HookId id);

    /// Runs one frame of `frameTime` seconds (before the time scale).
    void Step(float frameTime);
    /// Runs `frames` frames of `frameTime` seconds each.
    void Run(int frames, float frameTime);

  private:
    void RunHooks(FramePhase phase);

    ObjectRegistry registry_;
    TimeState time_;
    RandomSource random_;
    InputState input_;
    InputBackend* inputBackend_ = nullptr;
    TemplateLibrary templates_;
    RoutineScheduler routines_;
    std::unordered_map<std::type_index, std::unique_ptr<EngineService>> services_;
    std::vector<std::type_index> serviceOrder_;
    struct Hook {
        HookId id;
        FramePhase phase;
        std::function<void()> fn;
        bool removed = false;
    };
    // A deque: hooks added by a running hook never move the one that is running.
    std::deque<Hook> hooks_;
    int runningHooks_ = 0;
    HookId nextHook_ = 1;
    SceneManager scenes_;  // last member: scenes die before the services their objects use
    Engine* previous_ = nullptr;
};

}  // namespace drav
