/*
 * Passes an object's own changes, its active flag and its new components, on to the scene that
 * holds it, and answers the static lookups from the engine's current scene.
 */
#include "platform/scene/game_object.h"

#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

namespace drav {

GameObject::GameObject(Scene& scene, std::string name_)
    : name(std::move(name_)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    Transform* p = transform_.parent();
    // The parent's stored flag already covers its ancestors, so one level is enough.
    activeInHierarchy_ = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    scene_.RefreshTree(*this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.owner_ = this;
    // Registered before the scene is told, because Attached may run Awake at once and handles made
    // there copy the id.
    CurrentRegistry().Register(ref);
    components_.push_back(std::move(c));
    scene_.Attached(ref);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    return Engine::Current().scene().Find(nameOrPath);
}
GameObject* GameObject::FindWithTag(std::string_view tag) {
    return Engine::Current().scene().FindWithTag(tag);
}
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    return Engine::Current().scene().FindGameObjectsWithTag(tag);
}

}  // namespace drav
