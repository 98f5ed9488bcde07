#pragma once

#include "platform/graphics/mesh_data.h"

#include <memory>

namespace drav::content::meshes {

using MeshPtr = std::shared_ptr<const MeshData>;

/// The squad's army truck without its wheels, its foot at the origin and its nose along
/// +Z, 6.2 m long: a cab-over cab in olive drab with a grille, lit headlamps, bumper,
/// doors, side windows and mirrors, snow on the roof; the ladder frame under it; a bed with
/// plank sides under a canvas tilt on its hoops, snow on the tilt; a fuel tank, the spare
/// wheel, mudguards over the wheels and red lamps at the back.
const MeshPtr& TruckBodyMesh();
/// The windscreen, 1.9 m by 0.7 m and centred: two panes in their frame, facing +Z.
const MeshPtr& TruckWindscreenMesh();
/// A road wheel one metre across and 0.5 m wide, its axle along X: a lugged tyre and a
/// steel hub with its nuts.
const MeshPtr& TruckWheelMesh();

}  // namespace drav::content::meshes
