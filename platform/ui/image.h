#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/ui_types.h"

namespace drav {

/// A picture: a sprite (by name) tinted with the colour; no sprite draws a plain
/// rectangle of the colour.
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// The drawn part of a Filled image, 0..1.
    float fillAmount = 1;
    bool preserveAspect = false;
};

}  // namespace drav
