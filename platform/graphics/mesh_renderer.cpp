#include "platform/graphics/mesh_renderer.h"

#include "platform/graphics/graphics_world.h"
#include "platform/graphics/transform_matrix.h"
#include "platform/scene/game_object.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace drav {

namespace {
std::atomic<std::uint64_t> g_heightFieldVersions{0};
}

void MeshRenderer::SetHeightField(HeightField field) {
    mesh = MeshKind::HeightField;
    heightField_ = std::make_shared<const HeightField>(std::move(field));
    heightFieldVersion_ = ++g_heightFieldVersions;
    TransformChanged();  // new bounds: placed again among the others
}

void MeshRenderer::TransformChanged() {
    matrixStale_ = true;
    sphere_.valid = false;
    if (world_ && !queued_) {
        queued_ = true;
        world_->moved_.push_back(this);
    }
}

const glm::mat4& MeshRenderer::localToWorld() const {
    // Unwatched (not shown), nothing tells of moves: compose afresh each time.
    if (matrixStale_ || !world_) {
        localToWorld_ = LocalToWorldMatrix(transform());
        matrixStale_ = !world_;
        const_cast<MeshRenderer*>(this)->Rearm();  // told of the next move again
    }
    return localToWorld_;
}

void MeshRenderer::SetMesh(std::shared_ptr<const MeshData> full,
                           std::shared_ptr<const MeshData> low) {
    mesh = MeshKind::Custom;
    customMesh_ = std::move(full);
    customLow_ = std::move(low);
    TransformChanged();  // new bounds: placed again among the others
}

Bounds MeshRenderer::localBounds() const {
    if (mesh == MeshKind::Custom) return customMesh_ ? customMesh_->bounds : Bounds{};
    if (mesh != MeshKind::HeightField) return PrimitiveBounds(mesh);
    if (!heightField_ || !heightField_->isValid()) return {};
    return {{0, heightField_->minHeight(), 0},
            {heightField_->size.x, heightField_->maxHeight(), heightField_->size.z}};
}

void MeshRenderer::WorldBoundingSphere(Vector3& centre, float& radius) const {
    const glm::mat4& m = localToWorld();
    // Kept while the object stands still and keeps its shape: culling asks every frame.
    if (!matrixStale_ && sphere_.kind == mesh && sphere_.custom == customMesh_.get() &&
        sphere_.heightFieldVersion == heightFieldVersion_ && sphere_.valid) {
        centre = sphere_.centre;
        radius = sphere_.radius;
        return;
    }
    Bounds b = localBounds();
    Vector3 c = b.center(), e = b.extents();
    glm::vec4 wc = m * glm::vec4(c.x, c.y, c.z, 1);
    centre = {wc.x, wc.y, wc.z};
    // The extents vector, scaled by the longest column of the matrix, bounds every corner.
    float sx = glm::length(glm::vec3(m[0])), sy = glm::length(glm::vec3(m[1])),
          sz = glm::length(glm::vec3(m[2]));
    float s = std::max({sx, sy, sz});
    radius = e.magnitude() * s;
    sphere_ = {centre, radius, mesh, customMesh_.get(), heightFieldVersion_, !matrixStale_};
}

void MeshRenderer::OnEnable() { GraphicsWorld::Current().Add(*this); }

void MeshRenderer::OnDisable() { GraphicsWorld::Current().Remove(*this); }

}  // namespace drav
