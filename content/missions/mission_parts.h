#pragma once

// Builders of the mission's scene objects for the level scene: the four generators, the
// radio point, the helicopter, the pick-up volume, the end screen, the radar with its
// guide, the radar waypoints and the deep water. Each builds its objects with the names,
// children and components the mission code relies on, wired to the level objects in
// `MissionLinks`, and returns what the next builder needs.

#include "platform/math/vector3.h"

#include <array>
#include <string>

namespace drav {
class AIPosRadar;
class Final;
class GameObject;
class Mission;
class Mission_end;
class Radar;
class Scene;
class generate;
class radar_mission;
class water_die;
}  // namespace drav

namespace drav::content {

/// The level objects the mission parts are wired to; the level builds them first.
struct MissionLinks {
    GameObject& player;    ///< Tagged "Player", with its ViewController.
    GameObject& hub;       ///< "UI" with the level hub and its "Generate_Time" line.
    GameObject& language;  ///< "Language", the text table.
};

/// Builds "gerador2" with the generators "gerador2/Generate_N/0N" (N = 1..4) standing at
/// `places`: each "0N" has a 4 × 3 × 4 m trigger, the generator hum (off until restored)
/// and `generate` with its take codes (2/3, 4/7, 5/8, 6/9); under it a solid body "Body"
/// and the point "Panel" on the ground that the player faces while repairing.
std::array<generate*, 4> BuildGenerators(Scene& scene, const MissionLinks& links,
                                         const std::array<Vector3, 4>& places);

/// The helicopter and its two rotors.
struct HelicopterParts {
    GameObject* body = nullptr;       ///< "Vertolet": clip player, flight, rotor sound.
    GameObject* topRotor = nullptr;   ///< "Vertolet/TopRotor", `holicopter` about Z.
    GameObject* tailRotor = nullptr;  ///< "Vertolet/TailRotor", `holicopter` in mode OS.
};
/// Builds "Vertolet", inactive until the countdown ends, over the landing spot `pad`: its
/// clip player holds "scene" (flies in and lands), "scene_2" (circles, looping) and
/// "scene_end" (takes off); `HelicopterFlight` moves it along them.
HelicopterParts BuildHelicopter(Scene& scene, Vector3 pad);

/// Builds "Radio_Point" at `position`: a 4 × 3 × 4 m trigger with `Mission` and a radio
/// mast "Mast". `boss` is the boss object the level built, inactive (may be null).
Mission& BuildRadioPoint(Scene& scene, Vector3 position, const MissionLinks& links,
                         const HelicopterParts& helicopter, GameObject* boss);

/// The end camera and the end screen.
struct EndScreen {
    GameObject* camera = nullptr;  ///< "End_Camera": camera and `Final`, inactive.
    GameObject* ui = nullptr;      ///< "End_UI": canvas with "Text", "Stats", "Image", "Menu".
    Final* final = nullptr;
};
/// Builds the end camera at `cameraAt`, looking at `model` (the helicopter), and the end
/// screen, whose "Menu" button calls `Final::ReloadGame`. Both start inactive.
EndScreen BuildEndScreen(Scene& scene, Vector3 cameraAt, GameObject& model,
                         const MissionLinks& links);

/// Builds "Mission_End", the pick-up trigger of `size` at `position`. `enemy` is the group
/// of monsters and spawners switched off at the end (may be null).
Mission_end& BuildPickup(Scene& scene, Vector3 position, Vector3 size, const MissionLinks& links,
                         Mission& radio, const EndScreen& end, const HelicopterParts& helicopter,
                         GameObject* enemy);

/// The radar and its guide marker.
struct RadarParts {
    GameObject* radar = nullptr;  ///< "Player/Radar", the object the hub's radar switch shows.
    Radar* sweep = nullptr;       ///< On "Player/Radar/Sweep".
    AIPosRadar* guide = nullptr;  ///< On "Radar_Guide", which walks the navigation mesh.
};
/// Builds the radar under the player: the sweep "Sweep" 1 m up, turning flat, casting
/// against every layer but 1 with the four marker templates of radar_pings.h (registered
/// here if missing), the turning display element "Display", and the guide "Radar_Guide"
/// at the player's feet heading for `firstGoal`, with the blip "Blip" tagged
/// "TargetMission" on the radar layer. Sets the hub's `radar`.
RadarParts BuildRadar(Scene& scene, const MissionLinks& links, GameObject& firstGoal);

/// Builds a radar waypoint trigger `name` of `size` at `position` that points the guide at
/// `next`.
radar_mission& BuildRadarWaypoint(Scene& scene, std::string name, Vector3 position, Vector3 size,
                                  const RadarParts& radar, GameObject& next);

/// Builds "Deep_Water", a drowning trigger of `size` at `position`.
water_die& BuildDeepWater(Scene& scene, Vector3 position, Vector3 size, const MissionLinks& links);

}  // namespace drav::content
