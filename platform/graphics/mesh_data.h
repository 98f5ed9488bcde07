#pragma once

#include "platform/graphics/height_field.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"

#include <cstdint>
#include <vector>

namespace drav {

/// The procedural meshes a mesh renderer can show. Primitives are unit sized around the
/// object's origin (box 1×1×1, sphere of diameter 1, cylinder and capsule 1 wide and 2
/// high, plane 10×10 facing up as the level's floors expect); the transform scales them.
/// `Custom` draws a generated mesh the renderer was given (a pine, a rock, a weapon).
enum class MeshKind { Box, Cylinder, Capsule, Sphere, Plane, HeightField, Custom };

/// Axis-aligned bounds in local space.
struct Bounds {
    Vector3 min;
    Vector3 max;
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 extents() const { return (max - min) * 0.5f; }
};

/// Triangle geometry on the CPU: positions, unit normals, texture coordinates and a
/// triangle list whose faces wind clockwise seen from the front, so that
/// Cross(b - a, c - a) points out of the surface. Colours per vertex are optional: their
/// red, green and blue tint the renderer's colour, and their alpha is the share of the
/// colour that shines by itself (lit windows, eyes, flames); without them a mesh is white
/// and unlit parts are all of it.
struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    Bounds bounds;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    /// Recomputes `bounds` from the positions.
    void UpdateBounds();
};

/// How finely round primitives are divided: the full mesh, or a coarse one for objects
/// far away and for shadows.
enum class MeshDetail { Full, Low };

/// The unit mesh of a primitive kind; an empty mesh for `HeightField` and `Custom`.
MeshData BuildPrimitiveMesh(MeshKind kind, MeshDetail detail = MeshDetail::Full);
/// The terrain surface of a height field, `step` samples per grid cell (1 = every sample,
/// 2 = every second one for cheaper quality levels).
MeshData BuildHeightFieldMesh(const HeightField& field, int step = 1);
/// The same with a skirt `depth` metres deep hanging from each edge and facing out, which
/// hides the slits between tiles of a terrain drawn at different steps. The skirt keeps
/// the edge's normals and texture places, so it reads as the ground it continues.
MeshData BuildHeightFieldMesh(const HeightField& field, int step, float depth);
/// How far, in metres up or down, the surface drawn at `step` strays from the samples.
float HeightFieldStepError(const HeightField& field, int step);
/// Local bounds of a primitive kind (what `BuildPrimitiveMesh` would give).
Bounds PrimitiveBounds(MeshKind kind);

}  // namespace drav
