#pragma once

#include <string_view>

namespace drav {
class Engine;
class Scene;
}  // namespace drav

namespace drav::content {

/// Build index and name of the start-up scene.
inline constexpr int kStartupBuildIndex = 0;
inline constexpr std::string_view kStartupSceneName = "Startup";

/// The title screen the game opens on: the game's name over a snowy night, and the
/// `Scene_One` that moves on to the menu and the level after 3 s.
void BuildStartupScene(Scene& scene);
/// Registers the start-up scene under build index 0.
void RegisterStartupScene(Engine& engine);

}  // namespace drav::content
