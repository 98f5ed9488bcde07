#pragma once

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace drav {

class GameObject;
class Scene;

/// Builds one object tree of a template into a scene and returns its root.
using TemplateBuilder = std::function<GameObject&(Scene&)>;

/// A reference to a template by name, as scene fields hold them.
struct TemplateRef {
    std::string name;
    bool isNull() const { return name.empty(); }
};

/// The named templates (prefabs) of the game; local and networked creation both look
/// them up here. Resources loaded by path ("_en/book_en") are templates too.
class TemplateLibrary {
  public:
    void Register(std::string name, TemplateBuilder builder);
    bool Has(std::string_view name) const;
    std::vector<std::string> names() const;

    /// Builds the template into `scene` at a pose, under `parent` if given; the copy's
    /// components are awoken once the whole tree exists. Null for an unknown name.
    GameObject* Instantiate(Scene& scene, std::string_view name, Vector3 position,
                            Quaternion rotation, GameObject* parent = nullptr) const;
    /// Builds the template under `parent`, keeping the template's own local pose.
    GameObject* InstantiateUnder(Scene& scene, std::string_view name, GameObject& parent) const;

    /// Text resources by path (journal pages, item descriptions).
    void RegisterText(std::string path, std::string text);
    /// The text at `path`, or null when none is registered.
    const std::string* LoadText(std::string_view path) const;

  private:
    const TemplateBuilder* FindBuilder(std::string_view name) const;

    std::map<std::string, TemplateBuilder, std::less<>> builders_;
    std::map<std::string, std::string, std::less<>> texts_;
};

/// Copies a template into the current scene; null (and a log line) for an unknown name.
GameObject* Instantiate(std::string_view name, Vector3 position = {},
                        Quaternion rotation = Quaternion::identity(), GameObject* parent = nullptr);
/// Copies a template under `parent`, keeping the template's local pose.
GameObject* InstantiateUnder(std::string_view name, GameObject& parent);

}  // namespace drav
