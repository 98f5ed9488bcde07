#pragma once

#include "platform/graphics/sprite_image.h"
#include "platform/math/color.h"

#include <functional>

namespace drav::content {

/// A square picture of `size` pixels drawn in code: `shade(x, y)` gives the colour at a
/// point of the square (-1..1, y up), sampled 4 x 4 per pixel so that edges come out
/// smooth; alpha 0 is empty.
SpriteImage PaintSprite(int size, const std::function<Color(float, float)>& shade);

}  // namespace drav::content
