#pragma once

#include "platform/math/vector3.h"

#include <glm/mat4x4.hpp>

#include <array>

namespace drav {

/// The six clip planes of a view-projection matrix, for culling bounding spheres.
class Frustum {
  public:
    /// Planes of `viewProjection` (world → clip, OpenGL depth range).
    explicit Frustum(const glm::mat4& viewProjection);
    /// True unless the sphere lies wholly outside one plane.
    bool Intersects(Vector3 centre, float radius) const;
    /// Whether the sphere, swept `length` along the unit `direction`, can meet the view:
    /// false once no stretch of its path lies inside all side planes and the far plane at
    /// once (each moved out by the radius). The near plane is not tested: the sides of a
    /// perspective view already meet at the eye, and a parallel view keeps a little more.
    bool IntersectsSwept(Vector3 centre, float radius, Vector3 direction, float length) const;

  private:
    std::array<glm::vec4, 6> planes_;  // inward normals in xyz, offset in w
};

}  // namespace drav
