#pragma once

#include "platform/graphics/sprite_image.h"

#include <string>
#include <utility>
#include <vector>

namespace drav {
class GraphicsWorld;
}  // namespace drav

namespace drav::content::level {

/// Registers the HUD's pictures, drawn in code: the crosshair at rest ("aim_rest"), just
/// after a shot ("aim_fired") and after a hit ("aim_hit", red), the heartbeat's heart
/// ("heart"), the coin ("coin"), a cartridge ("bullet"), the radar's dial ("radar") and the
/// squad command's two pictures ("squad_follow", "squad_hold").
void RegisterHudSprites(GraphicsWorld& world);
/// Those pictures by sprite name, painted once a process on first use (from any thread).
const std::vector<std::pair<std::string, SpriteImage>>& HudSpriteImages();

}  // namespace drav::content::level
