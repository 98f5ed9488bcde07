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
struct LevelSquad;
struct PlayerRig;
struct Scenery;

/// The opening of the level.
struct LevelIntro {
    GameObject* camera = nullptr;    ///< "Camera_2": the opening shot, gone once it ends
    GameObject* skip = nullptr;      ///< its skip button
    GameObject* handOver = nullptr;  ///< "CameraCar", the first seconds of play
    GameObject* truck = nullptr;     ///< "car2", the squad's truck, there once play starts
};

/// Builds the two parts of the opening that start with play: the shot "Camera_2", whose
/// `LookCamera` shows the briefing from two stands over the observation post, with a skip
/// button on its own canvas, and then reveals the player, the squad and the first
/// monsters; and "CameraCar", whose `CameraCar`, 7 s into play, shows the player with the
/// weapon in hand, lets the spawners loose and opens headquarters' first dialog.
LevelIntro BuildIntro(Scene& scene, const LevelMap& map, const LevelHud& hud, const PlayerRig& rig,
                      const LevelSquad& squad, const LevelMissions& missions,
                      const LevelMonsters& monsters);

/// The truck that brought the squad, "car2", parked beside the camp's start: an olive cab
/// and a covered bed, solid to the player and to shots.
GameObject& BuildSquadTruck(const Scenery& s);

/// Puts the briefing line "Text_Mission" on the canvas "UI_MENU" (which the menu builds;
/// without a menu it is made here), where the opening shot finds it.
void AddBriefingLine(Scene& scene);

}  // namespace drav::content::level
