#pragma once

#include "platform/graphics/mesh_data.h"
#include "platform/math/color.h"

#include <memory>

namespace drav::content::meshes {

using MeshPtr = std::shared_ptr<const MeshData>;

// The map's buildings, each modelled at its real size in metres with its foot at the
// origin. Their colliders stay plain boxes on the map: these are only what is drawn.

/// A shipping container 12 m long (along X), 2.6 m high and 2.5 m wide in `paint`:
/// corrugated sides, a welded frame with corner castings, double doors with locking bars
/// at +X, rust running down from the roof and a crust of snow on top. One mesh per paint.
MeshPtr ContainerMesh(Color paint);
/// A generator shed 7 m wide (X), 5 m deep (Z) and 3.4 m high, open toward −Z: a concrete
/// floor slab, corrugated back and side walls on steel posts, a framed opening and a
/// lean-to roof on purlins with snow on it.
const MeshPtr& GeneratorShedMesh();
/// The observation post's block, 14 m by 9 m and 7 m high, its front toward −Z: concrete
/// panels with joints, a floor band, a parapet, a steel door under a canopy on a step,
/// framed lit windows on two floors at the front and dark ones at the sides, a vent box
/// and a cable run up to the roof, snow on the roof and sills.
const MeshPtr& PostBlockMesh();
/// A square lattice radio mast `height` metres tall with legs 1.8 m apart: legs, rungs
/// and zig-zag braces on every face, a ladder, a rest platform 6 m below the top with its
/// railing, red and white bands at the top, footings and a whip antenna.
MeshPtr LatticeMastMesh(float height);
/// A timber road bridge `span` metres long (along X), its deck's top at the origin and
/// 5 m wide: planks across three stringers, kerbs, posts with a top and a middle rail and
/// diagonal braces, snow drifted along the kerbs, and cap beams with cross braces over
/// the piles every 12 m from `firstPile`.
MeshPtr BridgeMesh(float span, float firstPile, float pileTo);
/// A 10 m section of the valley fence, centred, along X: posts, two rails and a palisade
/// of weathered boards of uneven height, snow on the rails.
const MeshPtr& FenceMesh();

}  // namespace drav::content::meshes
