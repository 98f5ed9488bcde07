#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace drav {

class Scene;

/// Fills a freshly created scene with its objects.
using SceneBuilder = std::function<void(Scene&)>;

/// The scenes of the build and the one that is loaded. A load asked for during a frame
/// happens at the end of that frame: the old scene's objects are destroyed, the new
/// scene is built and its components awoken, and they start in the next frame.
class SceneManager {
  public:
    SceneManager();
    ~SceneManager();

    /// Adds a scene to the build; `buildIndex` -1 for a scene loaded only by name. A build
    /// index or name registered again is replaced.
    void Register(int buildIndex, std::string name, SceneBuilder builder);
    bool Has(std::string_view name) const;
    bool Has(int buildIndex) const;

    /// Asks for a load at the end of the frame; an unknown scene is refused with a log line.
    bool LoadScene(int buildIndex);
    bool LoadScene(std::string_view name);
    /// Loads at once; for start-up and tests, never from inside a frame.
    bool LoadSceneNow(int buildIndex);
    bool LoadSceneNow(std::string_view name);

    Scene& active() { return *active_; }
    bool loadPending() const { return pending_ >= 0; }
    /// Called after every finished load with the new scene (the networking layer hooks it).
    void AddLoadedListener(std::function<void(Scene&)> listener);

    /// Performs a pending load; the engine calls it at the end of each frame.
    void ApplyPendingLoad();
    /// Destroys the active scene's objects (engine shutdown).
    void UnloadAll();

  private:
    struct Entry {
        int buildIndex;
        std::string name;
        SceneBuilder builder;
    };
    int FindIndex(std::string_view name) const;
    int FindIndex(int buildIndex) const;
    void LoadEntry(int entry);

    std::vector<Entry> entries_;
    std::unique_ptr<Scene> active_;
    int pending_ = -1;
    std::vector<std::function<void(Scene&)>> listeners_;
};

}  // namespace drav
