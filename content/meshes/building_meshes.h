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

/// Alpha's supply container at the camp, 6 m long (Z), 2.5 m wide and 2.6 m high, its foot
/// at the origin and open at −Z: ribbed steel sides, back and roof in green, a welded
/// frame with corner castings round the opening, a plank floor inside, snow on the roof.
const MeshPtr& SupplyContainerMesh();
/// Its door leaf, 2.4 m square and centred: ribbed steel with two locking bars and their
/// handles, hinge knuckles on its −X end.
const MeshPtr& SupplyContainerDoorMesh();
/// A wooden supply crate 1.2 m on a side, centred: planks of their own shades in a frame of
/// battens, rope handles, a stencilled plate and snow on its lid.
const MeshPtr& CampCrateMesh();
/// The camp's watchtower, its foot at the origin: four 7 m timber legs 3.2 m apart with
/// girts and cross braces, concrete footings, a ladder up the east (+X) side, and the deck
/// on its joists 6.95 to 7.25 m up. The railing, corner posts and roof are their own.
const MeshPtr& WatchtowerFrameMesh();
/// A corner post of the watchtower's lookout, 2.3 m tall and centred.
const MeshPtr& WatchtowerPostMesh();
/// The lookout's railing round a 4.2 m square, 0.9 m high and centred: boards on the
/// posts, a top rail under snow, a gap over the ladder and a searchlight on a corner.
const MeshPtr& WatchtowerRailMesh();
/// The lookout's roof, its eaves at the origin: a hipped roof of planks 4.8 m across under
/// snow, on a ring beam over the posts.
const MeshPtr& WatchtowerRoofMesh();
/// A gate pillar 0.8 m square and 4 m tall, its foot at the origin: cast concrete with its
/// lifts, a wider base, a capping under snow, and hinge plates on the face toward `inward`
/// (+1 or −1 along X) where the gate's leaf hangs.
MeshPtr GatePillarMesh(float inward);
/// The beam over a gate, 9.6 m by 0.5 m by 0.9 m and centred: concrete with snow on it and
/// icicles along its edges.
const MeshPtr& GateLintelMesh();
/// The warning board on a gate, 3 m by 0.4 m and centred, facing −Z: bold black chevrons
/// on yellow in a dark frame.
const MeshPtr& GateSignMesh();
/// Its stand-in for when it is small on screen: the same board, its face in the tone the
/// chevrons and the yellow blend into, which does not shimmer as the stripes would.
const MeshPtr& GateSignFarMesh();
/// A steel gate leaf 3.9 m wide, 3.2 m high and 0.12 m thick, centred: a tube frame, sheet
/// below a mid rail, bars with spikes above, a brace, hinge knuckles on its `hinge` end
/// (+1 or −1 along X) and a drop bolt at the other, snow on the top rail.
MeshPtr GateLeafMesh(float hinge);

}  // namespace drav::content::meshes
