#pragma once

#include "platform/scene/game_object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace drav {

class SlicedBuild;

/// The objects of one loaded scene, in creation order, and the per-frame passes over
/// their components.
class Scene {
  public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    /// Creates an active object, under `parent` when given.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);

    /// An active object by name, or by path of names ("UI/Generate_Time"); a leading "/"
    /// requires the first name to be a root. Creation order decides between equals.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    /// The first component of type T on an active object (or any object).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : ComponentsOf<T>())
            if (Found(*c, includeInactive)) return static_cast<T*>(c);
        return nullptr;
    }
    /// Every component of type T on active objects (or all objects), in the order of the
    /// objects' creation and then of the components on each object.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : ComponentsOf<T>())
            if (Found(*c, includeInactive)) out.push_back(static_cast<T*>(c));
        return out;
    }
    /// Every object, roots and children, in creation order.
    std::vector<GameObject*> objects() const;
    std::size_t objectCount() const { return objects_.size(); }
    /// True while the scene is being torn down (unload or engine shutdown): handlers of
    /// other objects must not be called from OnDisable/OnDestroy then.
    bool unloading() const { return tearingDown_; }

    /// Removes the object and its children at the end of the frame in which `delay`
    /// seconds of game time have passed (0: this frame).
    void Destroy(GameObject& obj, float delay = 0);
    /// Removes one component at the end of the frame.
    void Destroy(Component& c, float delay = 0);

    /// While a build scope lives, added components are not awoken; when the outermost
    /// scope ends, every deferred component is awoken in creation order. Templates and
    /// scenes are built inside one, so Awake sees a finished object.
    class BuildScope {
      public:
        explicit BuildScope(Scene& s) : scene_(s) { ++scene_.buildDepth_; }
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        Scene& scene_;
    };

    /// Frame passes, called by the engine in its frame order.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    /// Carries out the destructions that are due at game time `now`.
    void ProcessDestroys(float now);

  private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    // Components of one type (derived types included), kept in the order a scan of the
    // objects would meet them: the lookups by type walk this list, not the scene.
    struct TypeList {
        bool (*matches)(const Component&) = nullptr;
        std::vector<Component*> items;
    };
    template <class T>
    static bool IsA(const Component& c) {
        return dynamic_cast<const T*>(&c) != nullptr;
    }
    template <class T>
    const std::vector<Component*>& ComponentsOf() const {
        return ComponentsOf(std::type_index(typeid(T)), &IsA<T>);
    }
    const std::vector<Component*>& ComponentsOf(std::type_index type,
                                                bool (*matches)(const Component&)) const;
    static bool Found(const Component& c, bool includeInactive);
    static bool ScanOrderLess(const Component* a, const Component* b);
    void Attached(Component& c);
    void Refresh(Component& c);
    void RefreshTree(GameObject& root);
    void DestroyNow(GameObject& obj);
    void DestroyNow(Component& c);
    void Compact();
    // Awakens, in creation order, what was added while a build scope lived.
    void AwakenDeferred();

    struct PendingDestroy {
        ObjectId id;
        float deadline;
    };

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order
    std::vector<Component*> tickers_;     // those with an Update or LateUpdate, for the passes
    mutable std::unordered_map<std::type_index, TypeList> typeLists_;
    std::uint64_t nextObjectSerial_ = 0;
    std::uint64_t nextComponentSerial_ = 0;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> deferred_;
    std::vector<PendingDestroy> pendingDestroy_;
    int buildDepth_ = 0;
    SlicedBuild* slicedBuild_ = nullptr;  // while built between frames: paused at each new object
    bool needsCompact_ = false;
    bool tearingDown_ = false;
};

}  // namespace drav
