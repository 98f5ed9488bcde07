#pragma once

#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace drav {

/// Keeps the scale factor of the canvas on the same object in step with the screen.
/// Disabled, it leaves the canvas at one unit per pixel.
class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    /// How the reference area meets a screen of another shape in ScaleWithScreenSize mode:
    /// by `matchWidthOrHeight`, or Expand, which keeps the whole reference area in view
    /// (the smaller of the width and height scales; the canvas grows along the other).
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    /// The canvas scale in ConstantPixelSize mode.
    float scaleFactor = 1;
    /// The screen size the layout was made for, in ScaleWithScreenSize mode.
    Vector2 referenceResolution{800, 600};
    /// 0 = follow the width, 1 = follow the height, between = blend (logarithmically).
    float matchWidthOrHeight = 0;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;

    /// The scale this scaler gives for a screen of `width` × `height` pixels.
    float ScaleFor(int width, int height) const;
    /// Writes the scale for the current screen into the canvas.
    void Apply();

    void OnEnable() override { Apply(); }
    void OnDisable() override;
};

}  // namespace drav
