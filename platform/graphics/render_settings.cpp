/*
 * Works out how much surface colour survives fog at a distance, and reaches the settings held by
 * the current graphics world.
 */
#include "platform/graphics/render_settings.h"

#include "platform/graphics/graphics_world.h"
#include "platform/math/mathf.h"

#include <cmath>

namespace drav {

float RenderSettings::FogFactor(float distance) const {
    if (!fog) return 1;
    distance = Mathf::Max(distance, 0);
    switch (fogMode) {
        case FogMode::Linear: {
            float span = fogEndDistance - fogStartDistance;
            // An empty or reversed span can't be divided by, so fog becomes a hard step at the end
            // distance.
            if (span <= 0) return distance < fogEndDistance ? 1.0f : 0.0f;
            // From 0 to 300, a distance of 75 gives 225 / 300 = 0.75.
            return Mathf::Clamp01((fogEndDistance - distance) / span);
        }
        case FogMode::Exponential:
            return Mathf::Clamp01(std::exp(-fogDensity * distance));
        case FogMode::ExponentialSquared: {
            float d = fogDensity * distance;
            return Mathf::Clamp01(std::exp(-d * d));
        }
    }
    return 1;
}

RenderSettings& RenderSettings::Current() { return GraphicsWorld::Current().renderSettings; }

}  // namespace drav
