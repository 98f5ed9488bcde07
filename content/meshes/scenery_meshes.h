#pragma once

#include "platform/graphics/mesh_data.h"

#include <memory>

namespace drav::content::meshes {

using MeshPtr = std::shared_ptr<const MeshData>;

// The map's generated models, each built on first use and shared by every copy. Sizes are
// for a scale of one; the map scales them per copy.

/// A snow-laden pine one metre tall: a trunk and five drooping tiers of branches, the
/// upper side of each tier under snow.
const MeshPtr& PineMesh();
/// What a pine looks like from far away and to the sun: two crossed cut-outs of the same
/// layered silhouette, a few triangles instead of hundreds.
const MeshPtr& PineImpostorMesh();
/// A frost-shattered boulder one metre across with snow lying on its top.
const MeshPtr& RockMesh();
/// A gabled roof for walls of one metre by one metre, its ridge one metre above the eaves:
/// overhanging snowy slopes on plank gables.
const MeshPtr& GableRoofMesh();
/// The front of a house at the foot of its wall, facing −Z: a plank door in its frame and
/// two lit windows with crossbars, frames and snow on the sills.
const MeshPtr& HouseFrontMesh();
/// The panes of the house front's two windows, to be drawn see-through over the lit rooms.
const MeshPtr& HouseWindowGlassMesh();
/// A lumpy deck of cloud one metre across, lit from within by the overcast so that its
/// underside reads grey, not black.
const MeshPtr& CloudMesh();
/// A warm camp lamp on a short pole, its glass glowing.
const MeshPtr& LanternMesh();

}  // namespace drav::content::meshes

namespace drav::content::meshes {

/// The rescue helicopter's airframe on its pad, nose along +Z: a rounded cabin with side
/// windows and a cockpit (seats, a pilot, the instrument panel) under its glazing, the
/// engine housing, the tail boom with its fin, the skids; olive drab with a red cross on
/// the doors.
const MeshPtr& HelicopterBodyMesh();
/// The cockpit's glazing in front of the cabin, to be drawn see-through over the seats,
/// the pilot and the instrument panel.
const MeshPtr& HelicopterGlassMesh();
/// The main rotor: a hub and four long blades, turning about its local Z (it lies level
/// when turned 90° about X, as the helicopter's rotor node is).
const MeshPtr& MainRotorMesh();
/// The tail rotor: a hub and two blades turning about its local X.
const MeshPtr& TailRotorMesh();
/// A diesel generator one metre by one and a half: the engine block, the fuel tank on
/// top, the control panel on its front and its exhaust.
const MeshPtr& GeneratorMesh();

}  // namespace drav::content::meshes
