/*
 * Keeps named builders and texts in maps, and makes a copy by running a builder inside a build
 * scope, then parenting the root it returns. The free functions at the end do the same with the
 * current engine's library and scene.
 */
#include "platform/scene/template_library.h"

#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

namespace drav {

void TemplateLibrary::Register(std::string name, TemplateBuilder builder) {
    // Registering a name again replaces its earlier builder.
    builders_[std::move(name)] = std::move(builder);
}

bool TemplateLibrary::Has(std::string_view name) const { return builders_.contains(name); }

std::vector<std::string> TemplateLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [n, b] : builders_) out.push_back(n);
    return out;
}

const TemplateBuilder* TemplateLibrary::FindBuilder(std::string_view name) const {
    auto it = builders_.find(name);
    if (it != builders_.end()) return &it->second;
    // The key includes the name, so one unknown name does not silence the warning for another.
    Log::WarnOnce(std::string("template:") + std::string(name),
                  "no template named \"" + std::string(name) + "\"");
    return nullptr;
}

GameObject* TemplateLibrary::Instantiate(Scene& scene, std::string_view name, Vector3 position,
                                         Quaternion rotation, GameObject* parent) const {
    const TemplateBuilder* build = FindBuilder(name);
    if (!build) return nullptr;
    // Stays open until the return, so the components awaken with the parent and pose already set.
    Scene::BuildScope scope(scene);
    GameObject& root = (*build)(scene);
    // The world pose is set on the next line, so none is kept here. The local scale stays the
    // template's: scale 1 under a parent scaled by 2 shows at 2.
    if (parent) root.transform().SetParent(&parent->transform(), false);
    root.transform().SetPositionAndRotation(position, rotation);
    return &root;
}

GameObject* TemplateLibrary::InstantiateUnder(Scene& scene, std::string_view name,
                                              GameObject& parent) const {
    const TemplateBuilder* build = FindBuilder(name);
    if (!build) return nullptr;
    Scene::BuildScope scope(scene);
    GameObject& root = (*build)(scene);
    root.transform().SetParent(&parent.transform(), false);
    return &root;
}

void TemplateLibrary::RegisterText(std::string path, std::string text) {
    texts_[std::move(path)] = std::move(text);
}

const std::string* TemplateLibrary::LoadText(std::string_view path) const {
    auto it = texts_.find(path);
    return it == texts_.end() ? nullptr : &it->second;
}

GameObject* Instantiate(std::string_view name, Vector3 position, Quaternion rotation,
                        GameObject* parent) {
    Engine& e = Engine::Current();
    return e.templates().Instantiate(e.scene(), name, position, rotation, parent);
}

GameObject* InstantiateUnder(std::string_view name, GameObject& parent) {
    Engine& e = Engine::Current();
    return e.templates().InstantiateUnder(e.scene(), name, parent);
}

}  // namespace drav
