#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace drav {

class Scene;

/// A node of the scene: a name, a tag, a layer, an active flag, a transform and the
/// components attached to it.
class GameObject final : public Object {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  ///< 0..31

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every parent active: only then do its components run.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Shows or hides the object and, through the hierarchy, its children.
    void SetActive(bool on);
    bool CompareTag(std::string_view t) const { return tag == t; }

    /// Adds a component; it is awoken at once unless the object is inactive or its
    /// template is still being built.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        // Components that keep the base's empty Update and LateUpdate skip the frame passes.
        c->ticks_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()> ||
                    !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        Attach(std::move(c));
        return ref;
    }
    /// The first live component of type T, or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyRequested())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyRequested())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Searches this object and its descendants, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (int i = 0; i < transform_.childCount(); ++i)
            if (T* t =
                    transform_.GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Finds an active object of the current scene by name or path ("UI/Generate_Time",
    /// "/UI_MENU/Display_Online").
    static GameObject* Find(std::string_view nameOrPath);
    /// The first active object of the current scene with this tag, in creation order.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  private:
    friend class Scene;
    friend class Transform;
    void Attach(std::unique_ptr<Component> c);
    void RefreshActiveInHierarchy();

    Scene& scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    std::uint64_t serial_ = 0;  // order of creation within the scene
};

}  // namespace drav
