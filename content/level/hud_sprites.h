#pragma once

namespace drav {
class GraphicsWorld;
}  // namespace drav

namespace drav::content::level {

/// Registers the HUD's pictures, drawn in code: the crosshair at rest ("aim_rest"), just
/// after a shot ("aim_fired") and after a hit ("aim_hit", red), the heartbeat's heart
/// ("heart"), the coin ("coin"), a cartridge ("bullet"), the radar's dial ("radar") and the
/// squad command's two pictures ("squad_follow", "squad_hold").
void RegisterHudSprites(GraphicsWorld& world);

}  // namespace drav::content::level
