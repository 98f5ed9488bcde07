#pragma once

#include "platform/graphics/height_field.h"
#include "platform/graphics/mesh_data.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/transform_watch.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace drav {

class GraphicsWorld;

/// Draws a generated low-poly mesh at its object's transform in a flat colour, or in a
/// colour times a named procedural texture ("snow", "brick", "wood", "concrete", "metal",
/// "checker", "bark", "rock", "ice"; "terrain" blends snow, rock and ice by slope and
/// height; an unknown name draws untextured).
class MeshRenderer final : public Component, private TransformWatch {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshKind kind, Color c = Color::white()) : mesh(kind), color(c) {}

    MeshKind mesh = MeshKind::Box;
    Color color = Color::white();
    std::string texture;
    bool castShadows = true;
    bool receiveShadows = true;
    /// Texture offsets by material property name; the renderer shifts the texture of
    /// "_MainTex" by its offset (scrolling water).
    std::map<std::string, Vector2, std::less<>> textureOffsets;
    void SetTextureOffset(std::string_view property, Vector2 offset) {
        textureOffsets.insert_or_assign(std::string(property), offset);
    }
    Vector2 GetTextureOffset(std::string_view property) const {
        auto it = textureOffsets.find(property);
        return it == textureOffsets.end() ? Vector2{} : it->second;
    }

    /// Gives the renderer a generated mesh, and optionally a cheaper stand-in that is drawn
    /// when the object is small on screen and into the sun's shadow map.
    void SetMesh(std::shared_ptr<const MeshData> full, std::shared_ptr<const MeshData> low = {});
    /// The generated meshes of a `Custom` renderer; null for the other kinds.
    const std::shared_ptr<const MeshData>& customMesh() const { return customMesh_; }
    const std::shared_ptr<const MeshData>& customLowMesh() const { return customLow_; }

    /// Gives the renderer a terrain surface and makes it a height-field mesh.
    void SetHeightField(HeightField field);
    /// The terrain of a height-field renderer; null for the primitive kinds.
    const HeightField* heightField() const { return heightField_.get(); }
    /// Moves on every change of the height field, so a drawn copy knows it is stale.
    std::uint64_t heightFieldVersion() const { return heightFieldVersion_; }

    /// Bounds of the mesh in the object's local space.
    Bounds localBounds() const;
    /// A world-space sphere around the drawn mesh: centre and radius.
    void WorldBoundingSphere(Vector3& centre, float& radius) const;
    /// The object's local-to-world matrix, kept until the object or a parent changes.
    const glm::mat4& localToWorld() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class GraphicsWorld;
    friend class RendererGrid;
    // Keeps the matrix for the next use and has the world place the renderer again.
    void TransformChanged() override;

    std::shared_ptr<const HeightField> heightField_;
    std::shared_ptr<const MeshData> customMesh_, customLow_;
    std::uint64_t heightFieldVersion_ = 0;
    mutable glm::mat4 localToWorld_{1};
    mutable bool matrixStale_ = true;
    // The last world sphere and what it was made from; void once the object moves.
    struct Sphere {
        Vector3 centre;
        float radius = 0;
        MeshKind kind = MeshKind::Box;
        const MeshData* custom = nullptr;
        std::uint64_t heightFieldVersion = 0;
        bool valid = false;
    };
    mutable Sphere sphere_;
    GraphicsWorld* world_ = nullptr;  // the world it is registered with
    bool queued_ = false;             // in the world's list of renderers to place again
    int worldIndex_ = -1;
    int gridCell_ = -1, gridSlot_ = -1;
};

}  // namespace drav
