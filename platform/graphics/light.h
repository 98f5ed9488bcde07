#pragma once

#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace drav {

/// Directional lights shine along the object's forward everywhere (the sun); spot lights
/// shine a cone along forward from the object's position (the flashlight).
enum class LightType { Directional, Spot, Point };

/// A light source. The renderer uses the first enabled directional light as the sun (it
/// casts the shadows) and the brightest enabled spot lights as flashlights.
class Light final : public Component {
  public:
    Light() = default;
    explicit Light(LightType t) : type(t) {}

    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;      ///< metres, spot and point lights
    float spotAngle = 30;  ///< full cone angle in degrees
    bool shadows = true;   ///< the sun casts shadows when the quality level has them

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace drav
