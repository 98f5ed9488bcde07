#pragma once

#include "platform/graphics/mesh_data.h"

#include <memory>
#include <vector>

namespace drav {

/// A simpler form of a generated mesh and how far, at most, its surface strays from the
/// full mesh, in the mesh's own units.
struct MeshLod {
    std::shared_ptr<const MeshData> mesh;
    float error = 0;
};

/// The forms a generated mesh is drawn in: for the views, from the full mesh (error 0)
/// to the coarsest, each with markedly fewer triangles than the one before; and for the
/// sun's shadow map, where only the outline counts, one that strays by about a texel.
struct MeshLodChain {
    std::vector<MeshLod> views;
    MeshLod shadow;
    /// The coarsest view form whose error, times `errorScale` (what one unit of the mesh
    /// measures on screen, in the caller's measure), stays within `allowed`.
    const MeshLod& ViewFor(float errorScale, float allowed) const;
};

/// Builds the chain of `full`. A view form's corners are the full mesh's own, with their
/// normals, colours and texture places, so it keeps the flat shading and the paint; its
/// error counts how far a part of one shade and facing (a foot print, the side of a rib)
/// lies from what is left like it, so parts that fold away are not missed.
MeshLodChain BuildMeshLodChain(const std::shared_ptr<const MeshData>& full);

}  // namespace drav
