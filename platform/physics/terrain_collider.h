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
    /// Height of the surface straight above or below a world position, on the field's
    /// triangles; 0 outside the field.
    float SampleHeight(Vector3 worldPosition) const;

    ShapeDesc Describe() const override;

  private:
    int samplesX_ = 0, samplesZ_ = 0;
    float spacing_ = 1;
    std::vector<float> heights_;
    std::uint64_t revision_ = 0;
};

/// Height of a field at local (x, z), on the triangles every cell is split into: the
/// diagonal runs from sample (i + 1, j) to (i, j + 1). 0 outside the field.
float TerrainHeightAt(const std::vector<float>& heights, int samplesX, int samplesZ, float spacing,
                      float x, float z);

}  // namespace drav
