#pragma once

#include "platform/graphics/height_field.h"
#include "platform/math/vector3.h"

#include <cstdint>
#include <vector>

namespace drav {

/// The procedural meshes a mesh renderer can show. Primitives are unit sized around the
/// object's origin (box 1×1×1, sphere of diameter 1, cylinder and capsule 1 wide and 2
/// high, plane 10×10 facing up as the level's floors expect); the transform scales them.
enum class MeshKind { Box, Cylinder, Capsule, Sphere, Plane, HeightField };

/// Axis-aligned bounds in local space.
struct Bounds {
    Vector3 min;
    Vector3 max;
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 extents() const { return (max - min) * 0.5f; }
};

/// Triangle geometry on the CPU: positions, unit normals, texture coordinates and a
/// triangle list whose faces wind clockwise seen from the front, so that
/// Cross(b - a, c - a) points out of the surface.
struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
    Bounds bounds;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
};

/// How finely round primitives are divided: the full mesh, or a coarse one for objects
/// far away and for shadows.
enum class MeshDetail { Full, Low };

/// The unit mesh of a primitive kind; an empty mesh for `MeshKind::HeightField`.
MeshData BuildPrimitiveMesh(MeshKind kind, MeshDetail detail = MeshDetail::Full);
/// The terrain surface of a height field, `step` samples per grid cell (1 = every sample,
/// 2 = every second one for cheaper quality levels).
MeshData BuildHeightFieldMesh(const HeightField& field, int step = 1);
/// Local bounds of a primitive kind (what `BuildPrimitiveMesh` would give).
Bounds PrimitiveBounds(MeshKind kind);

}  // namespace drav
