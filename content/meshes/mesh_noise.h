#pragma once

#include "platform/math/vector3.h"

namespace drav::content::meshes {

/// Smooth deterministic noise in [-1, 1] over space, for the shapes of rocks and the snow
/// on branches: the same model every start.
float Noise3(Vector3 p, int seed = 0);

}  // namespace drav::content::meshes
