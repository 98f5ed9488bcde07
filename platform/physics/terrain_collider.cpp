/*
 * Stores a grid of heights, describes it as a shape and answers height queries on it. SetHeights
 * checks the whole grid before replacing anything, so a refused call leaves the old field in
 * place. Queries are converted to local space, where the grid is axis-aligned.
 */
#include "platform/physics/terrain_collider.h"

#include "platform/log/log.h"
#include "platform/scene/game_object.h"

#include <cmath>

namespace drav {

bool TerrainCollider::SetHeights(int samplesX, int samplesZ, float spacing,
                                 std::vector<float> heights) {
    bool ok =
        samplesX >= 2 && samplesZ >= 2 && std::isfinite(spacing) && spacing > 0 &&
        heights.size() == static_cast<std::size_t>(samplesX) * static_cast<std::size_t>(samplesZ);
    for (std::size_t i = 0; ok && i < heights.size(); ++i) ok = std::isfinite(heights[i]);
    if (!ok) {
        Log::Warn("TerrainCollider on \"" + gameObject().name + "\": refused a height field of " +
                  std::to_string(samplesX) + " x " + std::to_string(samplesZ) + " samples with " +
                  std::to_string(heights.size()) + " heights");
        return false;
    }
    samplesX_ = samplesX;
    samplesZ_ = samplesZ;
    spacing_ = spacing;
    heights_ = std::move(heights);
    // Marks the contents as new even when the sizes and the vector's address are unchanged.
    ++revision_;
    MarkShapeChanged();
    return true;
}

float TerrainHeightAt(const std::vector<float>& h, int samplesX, int samplesZ, float spacing,
                      float x, float z) {
    float fx = x / spacing, fz = z / spacing;
    // Written as a negated range test so that NaN coordinates, which fail each comparison, also
    // return 0.
    if (!(fx >= 0 && fz >= 0 && fx <= samplesX - 1 && fz <= samplesZ - 1)) return 0;
    // Keeps i + 1 inside the grid on the far edge: with 5 samples, fx = 4 gives i = 3 and u = 1.
    int i = std::min(static_cast<int>(fx), samplesX - 2);
    int j = std::min(static_cast<int>(fz), samplesZ - 2);
    float u = fx - i, v = fz - j;
    auto at = [&](int a, int b) { return h[static_cast<std::size_t>(b) * samplesX + a]; };
    // Each cell is split along the diagonal from (i + 1, j) to (i, j + 1), as the physics
    // world and the navigation mesh triangulate it.
    if (u + v <= 1) return at(i, j) + (at(i + 1, j) - at(i, j)) * u + (at(i, j + 1) - at(i, j)) * v;
    // The other triangle is measured from its own corner, so u = v = 1 yields exactly sample (i +
    // 1, j + 1).
    return at(i + 1, j + 1) + (at(i, j + 1) - at(i + 1, j + 1)) * (1 - u) +
           (at(i + 1, j) - at(i + 1, j + 1)) * (1 - v);
}

float TerrainCollider::SampleHeight(Vector3 worldPosition) const {
    if (heights_.empty()) return 0;
    Vector3 local = transform().InverseTransformPoint(worldPosition);
    float fx = local.x / spacing_, fz = local.z / spacing_;
    // Checked here as well, because a local 0 from TerrainHeightAt would be transformed into a
    // world height instead of staying 0.
    if (!(fx >= 0 && fz >= 0 && fx <= samplesX_ - 1 && fz <= samplesZ_ - 1)) return 0;
    float h = TerrainHeightAt(heights_, samplesX_, samplesZ_, spacing_, local.x, local.z);
    return transform().TransformPoint(Vector3(local.x, h, local.z)).y;
}

ShapeDesc TerrainCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Terrain;
    d.samplesX = samplesX_;
    d.samplesZ = samplesZ_;
    d.spacing = spacing_;
    // Points at the member without copying, so the description must not outlive this collider.
    d.heights = &heights_;
    d.revision = revision_;
    return d;
}

}  // namespace drav
