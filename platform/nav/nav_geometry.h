#pragma once

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

#include <cstdint>
#include <vector>

namespace drav {

class Scene;
struct NavMeshBuildSettings;

/// The static geometry of a scene as the navigation mesh sees it: world-space triangles
/// of every static collider, and height fields kept as samples (a level's terrain is far
/// too large to triangulate whole). Read-only once collected, so tiles can be baked from
/// it on several threads.
class NavGeometry {
  public:
    /// Collects the static colliders of `scene` (see NavMeshService for the rule). Of a
    /// scene built but not yet awoken (`unawoken`), the colliders it will have once awoken:
    /// those switched on, on active objects.
    void Collect(Scene& scene, bool unawoken = false);
    /// Adds a triangle soup; `twoSided` marks up- and down-facing triangles walkable alike.
    void AddTriangles(std::vector<Vector3> corners, bool twoSided);
    /// Adds a sphere (`halfSegment` 0) or a capsule along the unit `axis`, as the
    /// low-poly mesh that tiles triangulate when they are baked.
    void AddRound(Vector3 centre, Vector3 axis, float radius, float halfSegment);
    /// Adds a height field placed by a pose and a scale.
    void AddTerrain(Vector3 position, Quaternion rotation, Vector3 scale, int samplesX,
                    int samplesZ, float spacing, std::vector<float> heights);

    bool empty() const { return sources_.empty(); }
    Vector3 boundsMin() const { return min_; }
    Vector3 boundsMax() const { return max_; }

    /// Triangles overlapping the box [lo, hi] on X and Z: corners in `verts` (x, y, z),
    /// one area per triangle (walkable when its slope is within `maxSlope` degrees).
    void Gather(Vector3 lo, Vector3 hi, float maxSlope, std::vector<float>& verts,
                std::vector<int>& tris, std::vector<unsigned char>& areas, float& minY,
                float& maxY) const;

    /// A hash of everything that shapes the mesh: the geometry and the bake settings.
    std::uint64_t Hash(const NavMeshBuildSettings& settings) const;

  private:
    struct Source {
        Vector3 min, max;
        bool terrain = false;
        bool twoSided = false;
        bool round = false;  // centre in `position`, axis in `scale`, radius in `spacing`
        float halfSegment = 0;
        std::vector<Vector3> corners;  // triangles, world space
        // Height field.
        Vector3 position, scale;
        Quaternion rotation;
        int samplesX = 0, samplesZ = 0;
        float spacing = 1;
        std::vector<float> heights;
    };
    void Grow(const Source& s);

    std::vector<Source> sources_;
    Vector3 min_{1e30f, 1e30f, 1e30f}, max_{-1e30f, -1e30f, -1e30f};
};

}  // namespace drav
