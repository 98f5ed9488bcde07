#pragma once

#include "platform/math/vector3.h"

#include <vector>

namespace drav {

/// A grid of terrain heights: `resolutionX` × `resolutionZ` samples spread evenly over
/// `size.x` × `size.z` metres from the owning object's origin towards +X and +Z; each
/// height is in metres above the origin. Row-major by Z: heights[z * resolutionX + x].
struct HeightField {
    int resolutionX = 2;
    int resolutionZ = 2;
    Vector3 size{10, 0, 10};  ///< size.y is unused; heights are absolute
    std::vector<float> heights = std::vector<float>(4, 0.0f);

    /// A flat field of the given resolution and extent.
    static HeightField Flat(int resX, int resZ, Vector3 size);
    /// True when the sample count matches the resolution and the grid has cells.
    bool isValid() const;
    float At(int x, int z) const { return heights[static_cast<std::size_t>(z * resolutionX + x)]; }
    float& At(int x, int z) { return heights[static_cast<std::size_t>(z * resolutionX + x)]; }
    /// Bilinear height at a local position (x, z) in metres; clamped to the field's edge.
    float SampleHeight(float x, float z) const;
    /// Upward unit normal at a local position, from the neighbouring samples.
    Vector3 SampleNormal(float x, float z) const;
    float cellX() const { return size.x / static_cast<float>(resolutionX - 1); }
    float cellZ() const { return size.z / static_cast<float>(resolutionZ - 1); }
    float minHeight() const;
    float maxHeight() const;
};

}  // namespace drav
