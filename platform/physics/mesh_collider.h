#pragma once

#include "platform/physics/collider.h"

#include <vector>

namespace drav {

/// A triangle mesh in local space: `triangles` holds three corners per triangle. Front
/// faces wind clockwise seen from outside (their normal is Cross(b − a, c − a)); rays hit
/// both sides. Meant for static scenery: on a moving rigid body it acts as kinematic.
class MeshCollider : public Collider {
  public:
    /// Replaces the mesh; takes effect in the physics world at once.
    void SetTriangles(std::vector<Vector3> corners);
    const std::vector<Vector3>& triangles() const { return triangles_; }

    ShapeDesc Describe() const override;

  private:
    std::vector<Vector3> triangles_;
    std::uint64_t revision_ = 0;
};

}  // namespace drav
