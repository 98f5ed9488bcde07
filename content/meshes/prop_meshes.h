#pragma once

#include "platform/graphics/mesh_data.h"

#include <memory>

namespace drav::content::meshes {

using MeshPtr = std::shared_ptr<const MeshData>;

// Small things left along the way that tell what happened here: what the lost team
// dropped, where they walked, what followed them. Built once each and drawn as many
// times as the map places them; their foot is at the origin, their length along +Z.

/// Four metres of boot prints in the snow, two people walking side by side along +Z.
const MeshPtr& BootTracksMesh();
/// Four metres of a creature's tracks along +Z: splayed three-clawed prints far apart
/// and the furrows its knuckles drag between them.
const MeshPtr& ClawTracksMesh();
/// Gear dropped in a hurry: a backpack on its side, a helmet upside down, a rifle half
/// sunk in the snow, spilled magazines and a dark stain, a drift over part of it.
const MeshPtr& AbandonedGearMesh();
/// Supply crates stacked two and one, strapped and stencilled, with ammunition cans and a
/// jerrycan beside them and snow on every top.
const MeshPtr& SupplyCratesMesh();
/// A cold camp fire: a ring of stones round charred logs and ash, and a log to sit on.
const MeshPtr& CampfireMesh();

}  // namespace drav::content::meshes
