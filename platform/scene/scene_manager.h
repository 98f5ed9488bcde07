#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drav {

class Scene;
class SlicedBuild;

/// Fills a freshly created scene with its objects.
using SceneBuilder = std::function<void(Scene&)>;

/// The scenes of the build and the one that is loaded. A load asked for during a frame
/// happens at the end of that frame: the old scene's objects are destroyed, the new
/// scene is built and its components awoken, and they start in the next frame.
///
/// A scene that will be loaded soon (the menu's, behind the title) can be prepared: its
/// builder then runs at the end of each frame for a slice of main-thread time, while the
/// active scene plays on, and its load only awakens what was built. Its components are
/// awoken as they would be after a plain load: after the old scene's have been destroyed.
class SceneManager {
  public:
    SceneManager();
    ~SceneManager();

    /// Adds a scene to the build; `buildIndex` -1 for a scene loaded only by name. A build
    /// index or name registered again is replaced.
    void Register(int buildIndex, std::string name, SceneBuilder builder);
    /// How a scene is made ready behind another (see Prepare).
    struct Preparing {
        using Deadline = std::chrono::steady_clock::time_point;
        /// Waits until the builder can run without waiting for work still under way
        /// elsewhere, or until the deadline; true when it can. Until then each frame's
        /// slice goes to waiting here.
        std::function<bool(Deadline)> gate;
        /// Once the scene is built, work of its first frames done ahead, slice by slice,
        /// on the built scene: true once nothing is left. A load that comes first skips it.
        std::function<bool(Scene&, Deadline)> then;
    };
    void Register(int buildIndex, std::string name, SceneBuilder builder, Preparing preparing);
    bool Has(std::string_view name) const;
    bool Has(int buildIndex) const;

    /// Asks for a load at the end of the frame; an unknown scene is refused with a log line.
    bool LoadScene(int buildIndex);
    bool LoadScene(std::string_view name);
    /// Loads at once; for start-up and tests, never from inside a frame.
    bool LoadSceneNow(int buildIndex);
    bool LoadSceneNow(std::string_view name);

    /// Starts preparing the scene of `buildIndex` between frames; a later load of it
    /// finishes what is left and awakens it. Preparing another one drops the first.
    bool Prepare(int buildIndex);
    /// True while a prepared scene's builder, or the work after it, has work to do.
    bool preparing() const;
    /// Main-thread time a frame gives to a preparation.
    static constexpr double kPrepareSliceSeconds = 0.005;

    Scene& active() { return *active_; }
    bool loadPending() const { return pending_ >= 0; }
    /// Called after every finished load with the new scene (the networking layer hooks it).
    void AddLoadedListener(std::function<void(Scene&)> listener);

    /// Performs a pending load, or else gives a preparation its slice; the engine calls it
    /// at the end of each frame.
    void ApplyPendingLoad();
    /// Destroys the active scene's objects (engine shutdown).
    void UnloadAll();

  private:
    struct Entry {
        int buildIndex;
        std::string name;
        SceneBuilder builder;
        Preparing preparing;
    };
    struct Preparation;
    int FindIndex(std::string_view name) const;
    int FindIndex(int buildIndex) const;
    void LoadEntry(int entry);
    void RunPreparation(bool toTheEnd);
    void DropPreparation();

    std::vector<Entry> entries_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Preparation> prepared_;
    int pending_ = -1;
    std::vector<std::function<void(Scene&)>> listeners_;
};

}  // namespace drav
