#pragma once

#include "platform/graphics/mesh_data.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"

#include <memory>

namespace drav::content::meshes {

using MeshPtr = std::shared_ptr<const MeshData>;

/// What a house's walls are made of.
enum class WallStyle {
    Brick,   // laid brick over a stone plinth, quoins at the corners, a cornice
    Timber,  // round logs notched over each other at the corners, chinked between
    Render,  // plaster over brick, stained, cracked and fallen away in patches
    Canvas,  // an army tent's olive canvas on poles, guyed out to pegs in the snow
};

/// The walls of a house `size` wide (X), high (Y) and deep (Z), centred, their foot at the
/// origin, in `paint`: the outer faces lie on the box of that size, so the walls' box
/// collider is what is seen. The front (−Z) is left plain for the door and lit windows
/// drawn over it; the sides and the back have boarded-up windows (a tent's canvas has
/// none), and snow lies drifted along the foot. Built once per size, paint and style.
MeshPtr HouseWallsMesh(Vector3 size, Color paint, WallStyle style);

/// A tent's gabled roof for walls of one metre by one metre, its ridge one metre above
/// the eaves, as the house's roof is: olive canvas slopes under snow, canvas gables with
/// their seams, and a stove pipe through the slope.
const MeshPtr& TentRoofMesh();

/// The village school, 10.3 m wide (X), 3.6 m high and 8.3 m deep, centred, its foot at
/// the origin and its door toward −Z: brick walls 0.3 m thick, whitewashed inside, on a
/// stone plinth with quoins and a cornice; a doorway 3 m wide and 2.8 m high in a stone
/// surround under a name board, boarded windows all round, a blackboard and chalk arrows
/// on the walls inside, snow drifted along the foot. The walls' faces lie on the boxes
/// of its walls' colliders; the roof and the door's leaves are their own.
const MeshPtr& SchoolMesh();

}  // namespace drav::content::meshes
