/*
 * Checks and stores a triangle list, then has the physics world take it over; Describe hands out a
 * pointer to the stored corners, valid while this collider lives.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/log/log.h"
#include "platform/scene/game_object.h"

namespace drav {

void MeshCollider::SetTriangles(std::vector<Vector3> corners) {
    if (corners.size() % 3 != 0) {
        Log::Warn("MeshCollider on \"" + gameObject().name +
                  "\": " + std::to_string(corners.size()) +
                  " corners is not a whole number of triangles; the extra corners are dropped");
        corners.resize(corners.size() - corners.size() % 3);
    }
    for (const Vector3& v : corners)
        if (!v.isFinite()) {
            Log::Warn("MeshCollider on \"" + gameObject().name +
                      "\": refused a mesh with non-finite corners");
            return;
        }
    triangles_ = std::move(corners);
    // Descriptions compare the corners by address, which stays the same here, so the new revision
    // is what makes Sync see a difference.
    ++revision_;
    MarkShapeChanged();
}

ShapeDesc MeshCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Mesh;
    d.vertices = &triangles_;
    d.revision = revision_;
    return d;
}

}  // namespace drav
