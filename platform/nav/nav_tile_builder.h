#pragma once

#include "platform/math/vector3.h"
#include "platform/nav/nav_mesh.h"

#include <vector>

namespace drav {

class NavGeometry;

/// The tile grid of a navigation mesh over a scene's bounds.
struct NavTileGrid {
    Vector3 origin;       ///< corner of tile (0, 0)
    float tileWidth = 0;  ///< metres along X and Z
    int tilesX = 0, tilesZ = 0;
    int maxTiles = 0, maxPolys = 0;

    /// Lays tiles over the geometry; may enlarge `settings.tileSize` so that tile and
    /// polygon ids fit Detour's 32-bit references.
    static NavTileGrid For(const NavGeometry& geometry, NavMeshBuildSettings& settings);
    int index(int tx, int tz) const { return tz * tilesX + tx; }
    int count() const { return tilesX * tilesZ; }
};

/// Bakes one tile with Recast into Detour tile data (allocated with dtAlloc, to be owned by
/// the mesh). Returns false when the tile holds no walkable surface. Safe to call from
/// several threads at once.
bool BakeNavTile(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                 const NavTileGrid& grid, int tx, int tz, unsigned char*& data, int& size);

/// Checks that tile data is consistent (counts, sizes, indices) before Detour reads it.
bool ValidNavTile(const unsigned char* data, int size, int tx, int tz);

}  // namespace drav
