#pragma once

namespace drav {
class GameObject;
class Scene;
}  // namespace drav

namespace drav::content::level {

struct LevelHud;
struct LevelMap;
struct LevelMissions;
struct LevelMonsters;
struct PlayerRig;

/// The opening of the level.
struct LevelIntro {
    GameObject* menuCanvas = nullptr;  ///< "UI_MENU": the menu's canvas, with the briefing line
    GameObject* camera = nullptr;      ///< "LookCamera", gone once the shot ends
    GameObject* handOver = nullptr;    ///< "CameraCar", the first seconds of play
};

/// Builds "UI_MENU" (the menu's canvas; for now it holds only the briefing line
/// "Text_Mission" and the skip button), the opening shot `LookCamera` that shows the
/// briefing from two stands over the observation post and then reveals the player and
/// the first monsters, and under the player the `CameraCar` that, 7 s into play, shows
/// the weapon in hand, lets the spawners loose and opens headquarters' first dialog.
LevelIntro BuildIntro(Scene& scene, const LevelMap& map, const LevelHud& hud, const PlayerRig& rig,
                      const LevelMissions& missions, const LevelMonsters& monsters);

}  // namespace drav::content::level
