/*
 * Runs the frame loop and keeps track of which engine is current. Step advances the clock, reads
 * input, then alternates hook phases with the scene's own passes in a fixed order. The Time, Input
 * and Screen functions read the current engine's state, so an engine must exist before they are
 * called: Current aborts without one.
 */
#include "platform/scene/engine.h"

#include "platform/log/log.h"
#include "platform/log/type_name.h"
#include "platform/scene/scene.h"

#include <algorithm>
#include <cstdlib>

namespace drav {

namespace {
Engine* g_current = nullptr;
}

// Engines nest: each remembers the one it replaced and puts it back when destroyed, which presumes
// they end in reverse order of creation.
Engine::Engine() : previous_(g_current) { g_current = this; }

Engine::~Engine() {
    g_current = this;  // handlers run during teardown resolve handles against this engine
    // Scenes go first, while the hooks and services their objects may call still exist.
    scenes_.UnloadAll();
    hooks_.clear();
    // Newest first: a service created inside another's constructor is listed before it, and so
    // outlives it.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
    g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) {
        Log::Error("no engine is running");
        std::abort();
    }
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::MakeCurrent() { g_current = this; }

ObjectRegistry& CurrentRegistry() { return Engine::Current().registry(); }

namespace {

void StopOnDeadRef(const std::string& typeName) {
    Log::Error("programmer error: member access through a handle whose " + typeName + " is gone");
    std::abort();
}

DeadRefHandler g_deadRefHandler = &StopOnDeadRef;

}  // namespace

DeadRefHandler SetDeadRefHandler(DeadRefHandler handler) {
    DeadRefHandler previous = g_deadRefHandler;
    // Null restores the default, so there is always a handler to call.
    g_deadRefHandler = handler ? handler : &StopOnDeadRef;
    return previous;
}

void DeadRefAccess(const std::type_info& type) { g_deadRefHandler(DemangledName(type)); }

void ReportNullRef(const char* typeName) {
    Log::WarnOnce(std::string("null:") + typeName,
                  std::string("call through a handle whose object is gone (") + typeName + ")");
}

Engine::HookId Engine::AddHook(FramePhase phase, std::function<void()> fn) {
    hooks_.push_back({nextHook_, phase, std::move(fn)});
    return nextHook_++;
}

void Engine::RemoveHook(HookId id) {
    // Only marked here, because erasing during a run would shift the indices RunHooks walks and
    // could destroy the function being executed.
    for (Hook& h : hooks_)
        if (h.id == id) h.removed = true;
    if (runningHooks_ == 0) std::erase_if(hooks_, [](const Hook& h) { return h.removed; });
}

void Engine::RunHooks(FramePhase phase) {
    // Index loop: a hook may add hooks (appended, run this phase too) or remove them
    // (marked, dropped once no hook runs).
    ++runningHooks_;
    for (std::size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].phase == phase && !hooks_[i].removed) hooks_[i].fn();
    // A counter rather than a flag: if a hook triggers another RunHooks, only the outermost one
    // erases.
    if (--runningHooks_ == 0) std::erase_if(hooks_, [](const Hook& h) { return h.removed; });
}

void Engine::Step(float frameTime) {
    // Written as a negation so that NaN, like a negative time, becomes 0.
    if (!(frameTime >= 0)) frameTime = 0;
    time_.unscaledDeltaTime = frameTime;
    // At a time scale of 0.5, a frame of 0.02 s adds 0.01 to time and 0.02 to unscaledTime.
    time_.deltaTime = frameTime * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += frameTime;
    ++time_.frameCount;

    if (inputBackend_) {
        // Presses last one frame, so they are emptied before each poll; without a backend, the
        // input state is left as it was set.
        input_.keysDown.clear();
        input_.mouseButtonsDown.clear();
        inputBackend_->Poll(input_);
    }
    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::Network);
    RunHooks(FramePhase::Web);
    RunHooks(FramePhase::Physics);
    scene().RunStarts();
    scene().RunUpdates();
    routines_.Tick(time_.deltaTime);
    scene().RunLateUpdates();
    RunHooks(FramePhase::Navigation);
    // Destruction and then scene loading wait until the update passes are over, and come before
    // Render so that it works on the resulting scene.
    scene().ProcessDestroys(time_.time);
    scenes_.ApplyPendingLoad();
    RunHooks(FramePhase::Render);
    RunHooks(FramePhase::NetworkSend);
}

void Engine::Run(int frames, float frameTime) {
    for (int i = 0; i < frames; ++i) Step(frameTime);
}

namespace Time {
float deltaTime() { return Engine::Current().time().deltaTime; }
float unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float time() { return Engine::Current().time().time; }
float timeScale() { return Engine::Current().time().timeScale; }
// A negative scale counts as 0, which stops deltaTime while unscaledDeltaTime goes on.
void SetTimeScale(float scale) { Engine::Current().time().timeScale = scale < 0 ? 0 : scale; }
int frameCount() { return Engine::Current().time().frameCount; }
}  // namespace Time

namespace Input {
const std::vector<Touch>& touches() { return Engine::Current().input().touches; }
int touchCount() { return static_cast<int>(Engine::Current().input().touches.size()); }
Touch GetTouch(int i) {
    const auto& t = touches();
    // An index out of range gives a default Touch instead of failing.
    if (i < 0 || i >= static_cast<int>(t.size())) return {};
    return t[static_cast<std::size_t>(i)];
}
bool GetKey(Key k) { return Engine::Current().input().keysHeld.contains(k); }
bool GetKeyDown(Key k) { return Engine::Current().input().keysDown.contains(k); }
float GetAxis(std::string_view name) {
    const auto& axes = Engine::Current().input().axes;
    auto it = axes.find(name);
    // An axis without an entry reads as 0, the same as one at rest.
    return it == axes.end() ? 0.0f : it->second;
}
Vector2 mousePosition() { return Engine::Current().input().mousePosition; }
bool GetMouseButton(int b) { return Engine::Current().input().mouseButtonsHeld.contains(b); }
bool GetMouseButtonDown(int b) { return Engine::Current().input().mouseButtonsDown.contains(b); }
}  // namespace Input

namespace Screen {
int width() { return Engine::Current().input().screenWidth; }
int height() { return Engine::Current().input().screenHeight; }
}  // namespace Screen

}  // namespace drav
