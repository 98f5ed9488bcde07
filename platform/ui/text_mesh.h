#pragma once

#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_types.h"

#include <string>

namespace drav {

/// Text placed in the world (names over players, chatter over the squad), drawn facing
/// where the object's transform faces.
class TextMesh : public Component {
  public:
    std::string text;
    Color color = Color::white();
    /// World units per font pixel.
    float characterSize = 1;
    int fontSize = 0;  ///< 0 = the font's default size
    FontStyle fontStyle = FontStyle::Normal;
    /// Which point of the text block sits at the object's position.
    TextAnchor anchor = TextAnchor::UpperLeft;
    /// Line alignment inside the block.
    enum class Alignment { Left, Center, Right };
    Alignment alignment = Alignment::Left;
    float lineSpacing = 1;
    /// Bounds of the drawn height of the font on the screen, in pixels (0: unbounded). A
    /// name over a player stays readable far off and never fills the view up close.
    float minScreenSize = 0;
    float maxScreenSize = 0;
    /// Kept clear of the HUD drawn over it (its controls, lines and inset views): where it
    /// would lie under them it moves to the nearest free spot, and it is left out when none
    /// is left. Off, it keeps clear of the other world texts and the screen's edges only.
    bool clearOfControls = true;
};

}  // namespace drav
