#include "platform/scene/scene_manager.h"

#include "platform/log/log.h"
#include "platform/scene/scene.h"

#include <chrono>

namespace drav {

SceneManager::SceneManager() : active_(std::make_unique<Scene>("", -1)) {}
SceneManager::~SceneManager() = default;

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
    // Registering a build index or a name again replaces its scene.
    std::erase_if(entries_, [&](const Entry& e) {
        return (buildIndex >= 0 && e.buildIndex == buildIndex) || e.name == name;
    });
    entries_.push_back({buildIndex, std::move(name), std::move(builder)});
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

void SceneManager::AddLoadedListener(std::function<void(Scene&)> listener) {
    listeners_.push_back(std::move(listener));
}

void SceneManager::ApplyPendingLoad() {
    if (pending_ < 0) return;
    int e = pending_;
    pending_ = -1;
    LoadEntry(e);
}

void SceneManager::LoadEntry(int entry) {
    const Entry& e = entries_[static_cast<std::size_t>(entry)];
    auto start = std::chrono::steady_clock::now();
    active_.reset();  // old objects get OnDisable and OnDestroy first
    active_ = std::make_unique<Scene>(e.name, e.buildIndex);
    {
        Scene::BuildScope scope(*active_);
        e.builder(*active_);
    }
    for (auto& l : listeners_) l(*active_);
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Log::Debug("scene \"" + e.name + "\" loaded in " + std::to_string(ms) + " ms (" +
               std::to_string(active_->objectCount()) + " objects)");
}

void SceneManager::UnloadAll() {
    active_.reset();
    active_ = std::make_unique<Scene>("", -1);
}

}  // namespace drav
