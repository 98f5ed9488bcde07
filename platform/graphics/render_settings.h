#pragma once

#include "platform/math/color.h"

namespace drav {

/// How fog thickens with distance from the camera.
enum class FogMode { Linear, Exponential, ExponentialSquared };

/// The scene's environment lighting and distance fog.
struct RenderSettings {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;    ///< for the exponential modes
    float fogStartDistance = 0;  ///< for linear fog
    float fogEndDistance = 300;  ///< for linear fog
    Color ambientLight{0.21f, 0.23f, 0.26f, 1};
    /// Brightness of the picture before the film curve maps it to the screen.
    float exposure = 1;

    /// How much of the surface colour survives at `distance` metres: 1 = no fog, 0 = all
    /// fog colour. The shaders compute the same curve.
    float FogFactor(float distance) const;

    /// The settings of the running engine's scene.
    static RenderSettings& Current();
};

}  // namespace drav
