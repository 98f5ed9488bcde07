#pragma once

#include "platform/graphics/mesh_data.h"

#include <memory>

namespace drav::content::meshes {

using MeshPtr = std::shared_ptr<const MeshData>;

// The small things the squad and the lost team set up round their camps and sheds, each
// modelled at its real size in metres with its foot at the origin, built once and drawn
// as many times as the map places it. Their colliders stay plain boxes on the map.

/// A stretch of sandbag wall 1.8 m long (X), 0.8 m deep (Z) and 0.6 m high: three
/// courses of sagging burlap bags laid in bond, each a shade of its own, snow on the top.
const MeshPtr& SandbagWallMesh();
/// The post the container's key hangs on: a weathered square post 1.8 m tall and 0.15 m
/// across with a cut top, a board of two planks nailed across it at 1.6 m facing −Z, a
/// hook in the board and a painted tag, snow on the top edges.
const MeshPtr& KeyPostMesh();
/// A key to be taken, 0.2 m tall and centred, hanging from its ring: a brass key and a
/// yellow wooden tag on a cord beside it, facing −Z.
const MeshPtr& KeyMesh();
/// A field telephone in its steel case, 0.5 m wide (X), 0.6 m high and 0.35 m deep, its
/// front toward −Z: ribbed olive case with latches and a carrying strap, the crank on
/// its +X side, the handset in its cradle on top with its coiled cord, and the field
/// wire running off across the snow toward +Z.
const MeshPtr& FieldTelephoneMesh();
/// A 200-litre fuel drum 0.9 m tall and 0.6 m across in red paint: rims and rolling
/// hoops, two bungs in the lid, a pale stencilled band, scuffs and rust, snow on the lid.
const MeshPtr& FuelDrumMesh();

}  // namespace drav::content::meshes
