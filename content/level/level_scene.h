#pragma once

#include <string_view>
#include <vector>

namespace drav {
class Engine;
class Scene;
class UIControl;
}  // namespace drav

namespace drav::content {

/// Build index and name of the scene that holds the main menu and the level.
inline constexpr int kLevelBuildIndex = 1;
inline constexpr std::string_view kLevelSceneName = "Level";

/// How play starts: through the main menu, or at once with what the menu would apply.
struct LevelStart {
    bool menu = true;             ///< the player starts play from the main menu
    int difficulty = 0;           ///< without the menu: 0 "Easy", 1 "Normal", 2 "Survivor"
    std::vector<int> weapons{0};  ///< without the menu: shop selections, the last in hand
    bool skipIntro = false;       ///< without the menu: the opening shot ends at once
};

/// Builds the menu-and-level scene: the text table, the level settings, the map, the HUD
/// with the level hub, the player, the squad, the monsters with their spawners and zone
/// volumes, the story's objects, the opening shot and (with `start.menu`) the main menu,
/// which hands over to the level when the player starts play. Without the menu, play
/// starts at once as `start` says.
void BuildLevelScene(Scene& scene, const LevelStart& start);

namespace level {
struct PlayerRig;
struct LevelHud;
}  // namespace level

/// The player's side of the hub: the body, the cameras and their spots, the auto-aim's
/// rays, the golden pistol and the grabbing monster; every weapon draws its crosshair on
/// the hub's.
void WireHubToRig(UIControl& h, const level::PlayerRig& rig);
/// The movement and look controllers take their joysticks and buttons from the HUD.
void WireControlsToHud(const level::PlayerRig& rig, const level::LevelHud& hud);

/// Registers the level scene under its build index and name.
void RegisterLevelScene(Engine& engine, LevelStart start);

}  // namespace drav::content
