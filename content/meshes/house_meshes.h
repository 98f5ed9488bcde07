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

}  // namespace drav::content::meshes
