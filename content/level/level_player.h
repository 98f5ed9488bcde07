#pragma once

#include "content/level/hand_weapons.h"
#include "content/level/level_terrain.h"

#include <array>
#include <vector>

namespace drav {
class GameObject;
class Scene;
}  // namespace drav

namespace drav::content::level {

/// Layers of the player's rig. The rays of shots, the auto-aim and the follow camera
/// skip layer 1, so the player's own capsule, hands and weapons never stop them.
inline constexpr int kPlayerLayer = 1;
/// The soldier's body: hidden when the follow camera comes very close.
inline constexpr int kPlayerBodyLayer = 10;

/// The player's objects that the hub, the HUD and the intro refer to.
struct PlayerRig {
    GameObject* player = nullptr;        ///< "Player": controller, movement, look, hands' states
    GameObject* camera = nullptr;        ///< "Camera/Main Camera": the view, also the follow camera
    GameObject* followTarget = nullptr;  ///< the point the follow camera orbits
    GameObject* target = nullptr;        ///< the camera's spot while the weapon is raised
    GameObject* targetBack = nullptr;    ///< its spot while the weapon is lowered
    GameObject* shootPoint = nullptr;    ///< where the shots leave from: the view's centre
    HandModels hands;                    ///< the 22 weapon models in hand and their slides
    GameObject* goldPistol = nullptr;    ///< the golden pistol of the escape from a grab
    GameObject* grabber = nullptr;       ///< "Dysplay_monster01", the monster holding the player
    std::array<GameObject*, 5> seeTargets{};  ///< origins of the auto-aim rays
    std::vector<Vector3> tester;              ///< the rays' local directions
    GameObject* flashlight = nullptr;         ///< the torch on the camera, off in daylight
    GameObject* snow = nullptr;               ///< the falling snow around the player
    GameObject* sky = nullptr;                ///< the cloud deck kept above the player
};

/// Builds the player at its start in the camp (the level hides it until the opening shot
/// reveals it): the capsule with the movement and look controllers and the hands' animation
/// player, the soldier's body, the camera with its spots, the shoot point and the five
/// auto-aim rays, every weapon model of the shop in hand (hidden until a loadout shows
/// one), the golden pistol and the grabbing monster, the torch, the snow and the sky.
/// The HUD's parts are wired in afterwards. `online` gives the player the online movement
/// and look controllers.
PlayerRig BuildPlayerRig(Scene& scene, const LevelGround& ground, bool online = false);

}  // namespace drav::content::level
