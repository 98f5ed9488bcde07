/*
 * Splits a scene into square tiles, bakes each one into Detour data with Recast, and checks
 * finished tile data before it is used. The grid comes first: laying it out may enlarge the tile
 * size in the settings, and the baking step needs those same settings together with the grid.
 * Baking keeps its working state in local variables and only reads its geometry, settings and
 * grid. Validation is independent of the other two steps: it needs just the bytes and the tile
 * coordinates they are expected to carry.
 */
#include "platform/nav/nav_tile_builder.h"

#include "platform/nav/nav_geometry.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace drav {

// Doubles the tile size until the tile count leaves at least 8 of the 22 id bits for polygons, or
// the size reaches 1024 cells. For example, 200 x 200 tiles need 16 bits and leave 6, so the size
// doubles; 100 x 100 tiles need 14 and leave 8, giving maxTiles 16384 and maxPolys 256. The
// enlarged size is written back into the caller's settings, because BakeNavTile reads the tile
// size from there and the tile width from the grid, and the two must agree.
NavTileGrid NavTileGrid::For(const NavGeometry& geometry, NavMeshBuildSettings& s) {
    NavTileGrid g;
    s.tileSize = std::clamp(s.tileSize, 16, 1024);
    Vector3 lo = geometry.boundsMin(), hi = geometry.boundsMax();
    for (;;) {
        g.tileWidth = s.tileSize * s.cellSize;
        // At least one tile each way, so geometry with no extent along an axis still gets a grid.
        g.tilesX = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / g.tileWidth)));
        g.tilesZ = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / g.tileWidth)));
        int tileBits = 1;
        while ((1 << tileBits) < g.tilesX * g.tilesZ) ++tileBits;
        int polyBits = 22 - tileBits;  // Detour needs at least 10 salt bits of 32
        if (polyBits >= 8 || s.tileSize >= 1024) {
            g.maxTiles = 1 << tileBits;
            // Small grids leave far more bits than a tile can use: a single tile takes 1 bit and
            // leaves 21, which is cut to 16, or 65536 polygons.
            g.maxPolys = 1 << std::min(polyBits, 16);
            break;
        }
        s.tileSize *= 2;
    }
    g.origin = lo;
    return g;
}

namespace {
// Recast objects must go back through their own rcFree functions. These deleters let unique_ptr do
// that on every early return of BakeNavTile.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
}  // namespace

// Runs the Recast stages in order: voxels, filtered spans, compact field, regions, contours,
// polygons, detail mesh, and then packs the result for Detour. A failed stage returns false just
// as an empty tile does, so the caller cannot tell the two apart by the result.
bool BakeNavTile(const NavGeometry& geometry, const NavMeshBuildSettings& s,
                 const NavTileGrid& grid, int tx, int tz, unsigned char*& data, int& size) {
    data = nullptr;
    size = 0;
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the voxel agent is never smaller or
    // more agile than the real one. With 0.25 cells, a radius of 0.6 becomes 3 cells and a climb
    // of 0.6 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    // The border lets erosion and region building see the geometry just outside the tile, so that
    // neighbouring tiles meet at their shared edge. A radius of 2 cells gives a border of 5, and a
    // 64-cell tile is then voxelised as 74 x 74.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;

    // Only X and Z matter here; the vertical range comes from the gathered triangles below.
    Vector3 lo(grid.origin.x + tx * grid.tileWidth, 0, grid.origin.z + tz * grid.tileWidth);
    Vector3 hi(lo.x + grid.tileWidth, 0, lo.z + grid.tileWidth);
    float pad = cfg.borderSize * cfg.cs;
    Vector3 glo(lo.x - pad, 0, lo.z - pad), ghi(hi.x + pad, 0, hi.z + pad);

    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    float minY, maxY;
    geometry.Gather(glo, ghi, s.agentMaxSlope, verts, tris, areas, minY, maxY);
    if (tris.empty()) return false;

    cfg.bmin[0] = glo.x;
    // One unit of slack below, and the agent's height plus one above, keep the headroom over the
    // highest surface inside the field.
    cfg.bmin[1] = minY - 1;
    cfg.bmin[2] = glo.z;
    cfg.bmax[0] = ghi.x;
    cfg.bmax[1] = maxY + s.agentHeight + 1;
    cfg.bmax[2] = ghi.z;

    // Logging and timers are off, and the context belongs to this call alone.
    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        return false;
    if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(),
                              areas.data(), static_cast<int>(areas.size()), *solid,
                              cfg.walkableClimb))
        return false;
    // The order matters: the first filter can make spans walkable again, and the ledge filter must
    // judge those too.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return false;
    // The compact field replaces the solid one from here on, so its memory is released before the
    // later stages allocate theirs.
    solid.reset();
    // Erosion has to come before the distance field and regions, which are built from whatever
    // area is still walkable.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
    if (!rcBuildDistanceField(&ctx, *chf)) return false;
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return false;

    std::unique_ptr<rcContourSet, ContoursFree> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return false;
    if (cset->nconts == 0) return false;
    std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return false;
    std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh))
        return false;
    // A polygon's index must fit the id bits the grid reserved for it.
    if (pmesh->npolys == 0 || pmesh->npolys > grid.maxPolys) return false;
    // Mesh indices are 16 bits wide and 0xffff marks an unused slot.
    if (pmesh->nverts >= 0xffff) return false;

    // Detour's standard query filter skips polygons whose flags are 0, so only the walkable area
    // can be used for paths.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes the agent's size in world units, not in the cells used by cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = tx;
    // Detour's second tile axis is called Y; here it is the world's Z.
    params.tileY = tz;
    params.tileLayer = 0;
    // Contour building has already taken the border off these bounds, so they are the tile's own
    // and not the padded ones in cfg.
    std::memcpy(params.bmin, pmesh->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, pmesh->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    return dtCreateNavMeshData(&params, &data, &size);
}

// Recomputes where each section of the tile must lie from the header's counts, then checks the
// indices that point from one section into another. Structures are copied out with memcpy, so the
// buffer needs no particular alignment here.
bool ValidNavTile(const unsigned char* data, int size, int tx, int tz) {
    if (!data || size < static_cast<int>(sizeof(dtMeshHeader))) return false;
    dtMeshHeader h;
    std::memcpy(&h, data, sizeof(h));
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION || h.x != tx || h.y != tz ||
        h.layer != 0)
        return false;
    // Capping the counts keeps the offset arithmetic below from overflowing, and negative counts
    // would move offsets backwards.
    const int limit = 1 << 20;
    for (int n : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                  h.detailTriCount, h.bvNodeCount, h.offMeshConCount})
        if (n < 0 || n > limit) return false;
    // Without off-mesh connections each polygon has exactly one detail mesh, which the loop below
    // relies on when it uses one index for both.
    if (h.detailMeshCount != h.polyCount || h.offMeshConCount != 0 ||
        h.bvNodeCount > 2 * h.polyCount)
        return false;
    // Detour starts each section on a 4-byte boundary: 5 bytes take up 8, and 8 stay 8. The
    // additions below must follow Detour's section order.
    auto align = [](long n) { return (n + 3) & ~3L; };
    long offset = align(sizeof(dtMeshHeader));
    const long vertsAt = offset;
    offset += align(sizeof(float) * 3L * h.vertCount);
    const long polysAt = offset;
    offset += align(static_cast<long>(sizeof(dtPoly)) * h.polyCount);
    offset += align(static_cast<long>(sizeof(dtLink)) * h.maxLinkCount);
    const long detailAt = offset;
    offset += align(static_cast<long>(sizeof(dtPolyDetail)) * h.detailMeshCount);
    offset += align(sizeof(float) * 3L * h.detailVertCount);
    const long trisAt = offset;
    offset += align(4L * h.detailTriCount);
    const long bvAt = offset;
    offset += align(static_cast<long>(sizeof(dtBVNode)) * h.bvNodeCount);
    // Extra bytes at the end are accepted; only data too short for its own counts is refused.
    if (offset > size) return false;
    (void)vertsAt;
    for (int i = 0; i < h.polyCount; ++i) {
        dtPoly p;
        std::memcpy(&p, data + polysAt + i * static_cast<long>(sizeof(dtPoly)), sizeof(p));
        if (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON) return false;
        for (int v = 0; v < p.vertCount; ++v)
            if (p.verts[v] >= h.vertCount) return false;
        dtPolyDetail d;
        std::memcpy(&d, data + detailAt + i * static_cast<long>(sizeof(dtPolyDetail)), sizeof(d));
        // Widened before adding, so a huge base cannot wrap round to a small sum.
        if (static_cast<long>(d.vertBase) + d.vertCount > h.detailVertCount) return false;
        if (static_cast<long>(d.triBase) + d.triCount > h.detailTriCount) return false;
        // A detail triangle is four bytes: three corner indices and a flag byte. Indices below the
        // polygon's vertex count mean its own corners and the rest mean detail vertices, so 4
        // corners and 2 detail vertices allow 0 to 5.
        for (int t = 0; t < d.triCount; ++t)
            for (int k = 0; k < 3; ++k)
                if (data[trisAt + (static_cast<long>(d.triBase) + t) * 4 + k] >=
                    p.vertCount + d.vertCount)
                    return false;
    }
    for (int i = 0; i < h.bvNodeCount; ++i) {
        dtBVNode n;
        std::memcpy(&n, data + bvAt + i * static_cast<long>(sizeof(dtBVNode)), sizeof(n));
        // A value of 0 or more is a leaf's polygon index; a negative one is how many nodes to skip
        // when a branch is missed, so -3 jumps three nodes ahead.
        if (n.i >= h.polyCount || n.i < -h.bvNodeCount) return false;
    }
    return true;
}

}  // namespace drav
