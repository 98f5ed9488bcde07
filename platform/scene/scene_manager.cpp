#include "platform/scene/scene_manager.h"

#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/sliced_build.h"

#include <chrono>
#include <utility>

namespace drav {

using Clock = std::chrono::steady_clock;

/// A scene being built between frames, its components not yet awoken.
struct SceneManager::Preparation {
    std::string name;
    int buildIndex = -1;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<SlicedBuild> build;
    Preparing steps;
    bool gateOpen = false;
    bool thenDone = false;
    double builtSeconds = 0;  // main-thread time its slices took
};

SceneManager::SceneManager() : active_(std::make_unique<Scene>("", -1)) {}
SceneManager::~SceneManager() {
    try {
        DropPreparation();
    } catch (...) {  // a builder that fails while the engine goes: nothing is left to tell
    }
}

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
    Register(buildIndex, std::move(name), std::move(builder), {});
}

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder,
                            Preparing preparing) {
    // Registering a build index or a name again replaces its scene.
    std::erase_if(entries_, [&](const Entry& e) {
        return (buildIndex >= 0 && e.buildIndex == buildIndex) || e.name == name;
    });
    entries_.push_back({buildIndex, std::move(name), std::move(builder), std::move(preparing)});
}

int SceneManager::FindIndex(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    return -1;
}

int SceneManager::FindIndex(int buildIndex) const {
    if (buildIndex < 0) return -1;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].buildIndex == buildIndex) return static_cast<int>(i);
    return -1;
}

bool SceneManager::Has(std::string_view name) const { return FindIndex(name) >= 0; }
bool SceneManager::Has(int buildIndex) const { return FindIndex(buildIndex) >= 0; }

bool SceneManager::LoadScene(int buildIndex) {
    int e = FindIndex(buildIndex);
    if (e < 0) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    pending_ = e;
    return true;
}

bool SceneManager::LoadScene(std::string_view name) {
    int e = FindIndex(name);
    if (e < 0) {
        Log::Error("no scene named \"" + std::string(name) + "\"");
        return false;
    }
    pending_ = e;
    return true;
}

bool SceneManager::LoadSceneNow(int buildIndex) {
    if (!LoadScene(buildIndex)) return false;
    ApplyPendingLoad();
    return true;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    if (!LoadScene(name)) return false;
    ApplyPendingLoad();
    return true;
}

bool SceneManager::Prepare(int buildIndex) {
    int e = FindIndex(buildIndex);
    if (e < 0) {
        Log::Error("no scene with build index " + std::to_string(buildIndex) + " to prepare");
        return false;
    }
    const Entry& entry = entries_[static_cast<std::size_t>(e)];
    if (prepared_ && prepared_->name == entry.name) return true;
    DropPreparation();
    auto p = std::make_unique<Preparation>();
    p->name = entry.name;
    p->buildIndex = entry.buildIndex;
    p->steps = entry.preparing;
    p->scene = std::make_unique<Scene>(entry.name, entry.buildIndex);
    // One build scope spans every slice: nothing is awoken before the load.
    ++p->scene->buildDepth_;
    Scene* scene = p->scene.get();
    p->build = std::make_unique<SlicedBuild>([builder = entry.builder, scene] { builder(*scene); });
    scene->slicedBuild_ = p->build.get();
    prepared_ = std::move(p);
    return true;
}

bool SceneManager::preparing() const {
    return prepared_ && (!prepared_->build->done() || !prepared_->thenDone);
}

void SceneManager::RunPreparation(bool toTheEnd) {
    Preparation& p = *prepared_;
    auto start = Clock::now();
    auto deadline = toTheEnd ? Clock::time_point::max()
                             : start + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(kPrepareSliceSeconds));
    if (!p.build->done()) {
        // A load that comes first builds at once: the builder then waits as a plain
        // load's would.
        if (!p.gateOpen) p.gateOpen = toTheEnd || !p.steps.gate || p.steps.gate(deadline);
        if (!p.gateOpen) return;
        // While its builder runs, the prepared scene is the active one, as it is for a
        // builder run by a plain load.
        std::swap(active_, p.scene);
        try {
            p.build->RunUntil(deadline);
        } catch (...) {
            std::swap(active_, p.scene);
            DropPreparation();
            throw;
        }
        std::swap(active_, p.scene);
        p.builtSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        if (!p.build->done()) return;
    }
    // A load that comes first leaves the work after the build to the scene's first frames.
    if (toTheEnd || p.thenDone) return;
    if (!p.steps.then)
        p.thenDone = true;
    else if (Clock::now() < deadline)
        p.thenDone = p.steps.then(*p.scene, deadline);
}

void SceneManager::DropPreparation() {
    if (!prepared_) return;
    // The builder cannot be stopped half-way: it runs to its end, then the unawoken
    // scene goes.
    RunPreparation(true);
    if (prepared_) prepared_->scene.reset();
    prepared_.reset();
}

void SceneManager::AddLoadedListener(std::function<void(Scene&)> listener) {
    listeners_.push_back(std::move(listener));
}

void SceneManager::ApplyPendingLoad() {
    if (pending_ < 0) {
        if (preparing()) RunPreparation(false);
        return;
    }
    int e = pending_;
    pending_ = -1;
    LoadEntry(e);
}

void SceneManager::LoadEntry(int entry) {
    const Entry& e = entries_[static_cast<std::size_t>(entry)];
    auto start = Clock::now();
    std::string prepared;
    if (prepared_ && prepared_->name == e.name) {
        RunPreparation(true);  // what the slices left
        prepared = ", " + std::to_string(prepared_->builtSeconds * 1e3) +
                   " ms of it built beforehand between frames";
        active_.reset();  // old objects get OnDisable and OnDestroy first
        active_ = std::move(prepared_->scene);
        active_->slicedBuild_ = nullptr;
        prepared_.reset();
        --active_->buildDepth_;
        active_->AwakenDeferred();
    } else {
        DropPreparation();
        active_.reset();  // old objects get OnDisable and OnDestroy first
        active_ = std::make_unique<Scene>(e.name, e.buildIndex);
        Scene::BuildScope scope(*active_);
        e.builder(*active_);
    }
    for (auto& l : listeners_) l(*active_);
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    Log::Debug("scene \"" + e.name + "\" loaded in " + std::to_string(ms) + " ms (" +
               std::to_string(active_->objectCount()) + " objects" + prepared + ")");
}

void SceneManager::UnloadAll() {
    DropPreparation();
    active_.reset();
    active_ = std::make_unique<Scene>("", -1);
}

}  // namespace drav
