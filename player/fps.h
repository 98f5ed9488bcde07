#pragma once

#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/ui/overlay.h"

#include <string>

namespace drav {

/// A frame-time overlay: a smoothed frame time, shown in the upper left of the screen in
/// milliseconds and frames per second.
class FPS : public Component {
  public:
    float smoothDelta = 0;             ///< The smoothed frame time, seconds.
    int Fontsize = 2;                  ///< Font size in thirtieths of the screen height.
    Color TextColor = Color::white();  ///< Colour of the label.

    /// What the overlay draws: a label in a screen rectangle (pixels, origin upper left).
    using Label = OverlayText;

    /// Moves the smoothed frame time a tenth of the way toward this frame's.
    void Update() override;
    /// Shows this frame's label on the overlay.
    void LateUpdate() override;
    /// The label for the current screen size and smoothed frame time.
    Label OverlayLabel() const;
};

}  // namespace drav
