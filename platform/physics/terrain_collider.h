#pragma once

#include "platform/physics/collider.h"

#include <vector>

namespace drav {

/// A height field: `samplesX` × `samplesZ` heights, `spacing` apart on X and Z, sample
/// (0, 0) at the object's position and sample (i, j) at local (i·spacing, h, j·spacing).
/// The object's rotation and scale apply like for any collider.
class TerrainCollider : public Collider {
public:
    /// Replaces the height field; `heights` holds samplesX × samplesZ values, row by row
    /// (index j·samplesX + i). A size mismatch is refused with a diagnostic line.
    bool SetHeights(int samplesX, int samplesZ, float spacing, std::vector<float> heights);
    int samplesX() const { return samplesX_; }
    int samplesZ() const { return samplesZ_; }
    float spacing() const { return spacing_; }
    const std::vector<float>& heights() const { return heights_; }
    /// Height of the surface at a world position (bilinear over the cell, the object's
    /// height added); 0 outside the field.
    float SampleHeight(Vector3 worldPosition) const;

    ShapeDesc Describe() const override;

private:
    int samplesX_ = 0, samplesZ_ = 0;
    float spacing_ = 1;
    std::vector<float> heights_;
    std::uint64_t revision_ = 0;
};

}  // namespace drav
