#pragma once

#include <string_view>

namespace drav {
class SceneManager;
class TemplateLibrary;
}  // namespace drav

namespace drav::content {

/// The online scene's name, as the lobby loads it for both peers of a room.
inline constexpr std::string_view kMultiplayerScene = "MultiPlayers";
/// Its build index, after the start-up scene (0) and the menu-and-level scene (1).
inline constexpr int kMultiplayerBuildIndex = 2;
/// Template of the networked player.
inline constexpr std::string_view kOnlinePlayerTemplate = "Player_Online";
/// Template of the networked monster spawner.
inline constexpr std::string_view kOnlineSpawnerTemplate = "EnemyCreator_Online";

/// Registers the networked player and spawner templates: "Player_Online" (tag "Player",
/// a NetView, a world label at "NickName/Name", a child "UI" with the hub whose pause
/// button "UI/Btn_Pause" starts hidden) and "EnemyCreator_Online" (a NetView).
void RegisterOnlineTemplates(TemplateLibrary& library);

/// Adds "MultiPlayers" to the build: its "GameManager" carries GameManagerConnect with the
/// two templates above, which are registered in the current engine when it is built.
void RegisterMultiplayerScene(SceneManager& scenes);

}  // namespace drav::content
