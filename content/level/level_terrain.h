#pragma once

#include "content/level/level_places.h"
#include "platform/graphics/height_field.h"

#include <span>

namespace drav {
class GameObject;
class Scene;
}  // namespace drav

namespace drav::content::level {

/// Metres between two height samples of the map.
inline constexpr float kGroundSpacing = 8;
/// Samples along each side of the map.
inline constexpr int kGroundSamples = static_cast<int>((kMapMax - kMapMin) / kGroundSpacing) + 1;
/// Grid cells along each side of one drawn terrain tile.
inline constexpr int kTileCells = 64;

/// The places whose ground is kept level, in the order they are applied.
std::span<const FlatGround> FlatPlaces();

/// The ground's height at a world position: rolling snowy hills, mountains along the
/// map's edge, the river's valley, and the level places of `FlatPlaces`.
float GroundHeight(float x, float z);

/// The map's ground as sampled into the height field (what is drawn and walked on).
class LevelGround {
  public:
    LevelGround();
    /// The ground sampled once for the whole run: every load of the level reuses it.
    static const LevelGround& Shared();
    /// The sampled height at a world position (bilinear between samples).
    float At(float x, float z) const;
    /// A world position on the ground, `lift` metres above it.
    Vector3 On(float x, float z, float lift = 0) const { return {x, At(x, z) + lift, z}; }
    /// The surface's upward unit normal at a world position.
    Vector3 NormalAt(float x, float z) const;
    const HeightField& field() const { return field_; }

  private:
    HeightField field_;
};

/// Builds "Terrain_Land" (the ground the weapons raise snow dust on): one height-field
/// collider over the whole map and the drawn surface split into tiles, so that the
/// renderer leaves out the tiles outside the view.
GameObject& BuildTerrain(Scene& scene, const LevelGround& ground);

}  // namespace drav::content::level
