#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace drav {

/// What one graphics quality level costs and buys. Levels run 0 (fastest) to 5
/// (fantastic); the menu uses 2 (low), 3 (normal) and 5 (high).
struct QualityProfile {
    std::string_view name;
    float resolutionScale;    ///< 3D view rendered at this fraction of the screen, then scaled up
    int shadowMapSize;        ///< sun shadow map side in texels; 0 = no shadows
    float shadowDistance;     ///< metres around the camera that the shadow map covers
    bool softShadows;         ///< 3×3 filtered shadow edges instead of hard ones
    bool pixelFog;            ///< fog per pixel; otherwise per vertex
    float drawDistanceScale;  ///< objects beyond far clip × this are not drawn (terrain always is)
    float minScreenSize;      ///< objects smaller than this fraction of the view height are skipped
    int terrainStep;          ///< height-field samples per drawn grid cell
    float lodScreenSize;      ///< objects smaller than this fraction of the view height draw coarse
    float lodError;  ///< a generated mesh's simpler form may stray this fraction of the view height
};

/// The built-in table of quality levels.
const std::array<QualityProfile, 6>& QualityProfiles();

/// The current quality level of an engine and a counter that moves on every change,
/// so the renderer knows when to rebuild its targets.
struct QualityState {
    int level = 3;
    std::uint64_t changeCount = 0;
};

/// Graphics quality of the running engine.
namespace QualitySettings {
/// Applies a level; values outside 0..5 are clamped with one log line. The expensive
/// changes (shadow map and render target sizes) are always applied: the renderer has no
/// cheaper path, so the flag only exists for callers that pass it.
void SetQualityLevel(int level, bool applyExpensiveChanges = true);
int GetQualityLevel();
/// The profile of the current level.
const QualityProfile& current();
}  // namespace QualitySettings

}  // namespace drav
