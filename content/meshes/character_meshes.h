#pragma once

#include "content/meshes/scenery_meshes.h"

#include <string_view>

namespace drav::content::meshes {

// The characters' parts. Each is made in the unit frame of the primitive the part has
// always been (a sphere one wide, a box of one, a capsule one wide and two high), so a
// part keeps its node, its place, its scale and the clips that move it; only its look
// changes.

/// The creature's part of a name ("Skull", "Jaw", "EyeR", "EyeL", "Chest", "Wound", "Hump",
/// "Rags", "LegR", "LegL", "FootR", "FootL", "Arm", "Claws"), or null for another name:
/// grey-green frost-bitten skin over ribs and a spine, a long skull with a jaw of teeth,
/// glowing eyes, sinewy arms ending in hooked claws.
const MeshPtr* CreaturePart(std::string_view name);

/// A horn 0.3 m long, curving forward from its root, for the boss's skull and back.
const MeshPtr& HornMesh();

/// A soldier's part in winter gear, and whether the part takes the wearer's colour (the
/// jacket and sleeves do; the head in its helmet and the trousers and boots keep theirs).
struct SoldierPiece {
    const MeshPtr* mesh = nullptr;
    bool tinted = false;
};
/// "Jacket" (a quilted parka with pouches and a backpack), "HeadModel" (face, goggles and
/// helmet), "ArmR"/"ArmL" (sleeve and glove), "Legs" or "LegR"/"LegL" (trousers and
/// boots); none for another name.
SoldierPiece SoldierPart(std::string_view name);

}  // namespace drav::content::meshes
