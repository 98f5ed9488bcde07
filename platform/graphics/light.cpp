/*
 * Registers the light with the current graphics world while it is enabled.
 */
#include "platform/graphics/light.h"

#include "platform/graphics/graphics_world.h"

namespace drav {

void Light::OnEnable() { GraphicsWorld::Current().Add(*this); }

void Light::OnDisable() { GraphicsWorld::Current().Remove(*this); }

}  // namespace drav
