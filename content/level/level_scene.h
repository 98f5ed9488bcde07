#pragma once

#include <string_view>
#include <vector>

namespace drav {
class Engine;
class Scene;
}  // namespace drav

namespace drav::content {

/// Build index and name of the scene that holds the main menu and the level.
inline constexpr int kLevelBuildIndex = 1;
inline constexpr std::string_view kLevelSceneName = "Level";

/// How play starts while the main menu's difficulty and weapon pages are not in the
/// scene: what the menu would apply before it hands over to the level.
struct LevelStart {
    int difficulty = 0;            ///< 0 "Easy", 1 "Normal", 2 "Survivor"
    std::vector<int> weapons{0};   ///< selection numbers picked in the shop; the last is in hand
    bool skipIntro = false;        ///< end the opening shot at once, as its skip button does
};

/// Builds the menu-and-level scene: the text table, the level settings, the map, the
/// HUD with the level hub, the player, the story's objects, the monsters and the opening
/// shot, then applies `start` as the menu's start of play does.
void BuildLevelScene(Scene& scene, const LevelStart& start);

/// Registers the level scene under its build index and name.
void RegisterLevelScene(Engine& engine, LevelStart start);

}  // namespace drav::content
