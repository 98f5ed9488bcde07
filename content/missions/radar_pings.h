#pragma once

#include <string_view>

namespace drav {
class TemplateLibrary;
}  // namespace drav

namespace drav::content {

/// Names of the four radar marker templates the sweep copies.
inline constexpr std::string_view kRadarPingMonster = "RadarPing";
inline constexpr std::string_view kRadarPingTarget = "RadarTarget";
inline constexpr std::string_view kRadarPingAmmo = "RadarAmmo";
inline constexpr std::string_view kRadarPingCoins = "RadarCoins";

/// Layer of the radar markers and of the guide's blip: the radar's own view draws it, the
/// player's camera may leave it out.
inline constexpr int kRadarLayer = 9;

/// Registers the four markers: a flat round picture in the marker's X-Y plane (so the
/// sweep's 90° turn about X lays it on the ground), tinted red for monsters, green for the
/// mission target, yellow for ammunition and gold for coins. The target marker turns to
/// face the player.
void RegisterRadarPings(TemplateLibrary& library);

}  // namespace drav::content
