#pragma once

// The mission's scene objects for the level scene, in two layers:
//  - Equip* wires the mission components onto objects the level has built itself (a
//    generator's unit, a trigger volume, the helicopter model, the end camera): it adds
//    or completes the components and sets every reference the mission code relies on.
//  - Build* makes a plain model and volume for each and equips it; tests and small
//    scenes use them.
// `MissionLinks` names the level objects everything is wired to; build them first.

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

class RadarCover;

/// The level objects the mission parts are wired to.
struct MissionLinks {
    GameObject& player;    ///< Tagged "Player", with its ViewController.
    GameObject& hub;       ///< "UI" with the level hub and its child line "Generate_Time".
    GameObject& language;  ///< "Language", the text table.
};

// ---- Generators -----------------------------------------------------------------------

/// Makes `unit` generator `number` (1..4). The unit must be the object at
/// "gerador2/Generate_N/0N" and carry its own trigger collider and an audio source with
/// the hum (left disabled: the generator enables it when restored). Adds `generate` unless
/// the unit has one, with the take codes (2/3, 4/7, 5/8, 6/9), the hub, the player and
/// `facePoint`, the point the player turns to while repairing (put it at the player's
/// height, or the player tips over).
generate& EquipGenerator(GameObject& unit, int number, const MissionLinks& links,
                         GameObject& facePoint);
/// Builds "gerador2" with the generators "gerador2/Generate_N/0N" standing at `places`:
/// each "0N" has a 4 × 3 × 4 m trigger, the hum, a solid body "Body" and the ground point
/// "Panel" the player faces.
std::array<generate*, 4> BuildGenerators(Scene& scene, const MissionLinks& links,
                                         const std::array<Vector3, 4>& places);

// ---- Helicopter ----------------------------------------------------------------------

/// The helicopter and its two rotors.
struct HelicopterParts {
    GameObject* body = nullptr;       ///< "Vertolet": clip player, flight, rotor sound.
    GameObject* topRotor = nullptr;   ///< Top rotor with `holicopter`, spinning about its Z.
    GameObject* tailRotor = nullptr;  ///< Tail rotor with `holicopter` in mode OS (about X).
};
/// Equips a helicopter model: the clip player with "scene" (flies in and lands on `pad`),
/// "scene_2" (circles over it, looping) and "scene_end" (takes off from wherever it is),
/// keyframed on the body (the flight in starts where the body stands when that is more
/// than 10 m from the pad), the rotor sound and the two rotors.
/// The top rotor turns about its local Z axis, so its blades must lie in its local X-Y
/// plane (tilt the rotor node 90° about X); the tail rotor turns about its local X axis.
/// The radio point shows the helicopter when the countdown ends: keep the body inactive.
HelicopterParts EquipHelicopter(GameObject& body, GameObject& topRotor, GameObject& tailRotor,
                                Vector3 pad);
/// Builds "Vertolet" with "TopRotor" and "TailRotor" on `pad`, inactive, and equips it.
HelicopterParts BuildHelicopter(Scene& scene, Vector3 pad);

// ---- Radio point, end screen, pick-up ---------------------------------------------------

/// Adds `Mission` to `volume`, the radio point's trigger (its own collider is switched off
/// by the timeline), wired to the hub, the text table, the countdown line
/// "UI/Generate_Time", the helicopter and `boss` (the boss the level built, inactive;
/// may be null).
Mission& EquipRadioPoint(GameObject& volume, const MissionLinks& links,
                         const HelicopterParts& helicopter, GameObject* boss);
/// Builds "Radio_Point" at `position`: a 4 × 3 × 4 m trigger, equipped.
Mission& BuildRadioPoint(Scene& scene, Vector3 position, const MissionLinks& links,
                         const HelicopterParts& helicopter, GameObject* boss);

/// The end camera and the end screen.
struct EndScreen {
    GameObject* camera = nullptr;  ///< "End_Camera": camera and `Final`, inactive.
    GameObject* ui = nullptr;      ///< "End_UI": canvas with "Text", "Stats", "Image", "Menu".
    Final* final = nullptr;
};
/// Adds `Final` to `camera` (the end camera, with its Camera; left inactive), looking at
/// `model` (the helicopter), and builds the end screen "End_UI" (inactive) with the
/// closing-lines label "Text", the statistics label "Stats", the backdrop "Image" shown
/// from 7 s and the button "Menu" bound to `Final::ReloadGame`.
EndScreen EquipEndScreen(Scene& scene, GameObject& camera, GameObject& model,
                         const MissionLinks& links);
/// Builds the end camera "End_Camera" at `cameraAt` and equips it.
EndScreen BuildEndScreen(Scene& scene, Vector3 cameraAt, GameObject& model,
                         const MissionLinks& links);

/// Adds `Mission_end` to `volume`, the pick-up trigger. `enemy` is the group of monsters
/// and spawners switched off at the end (may be null).
Mission_end& EquipPickup(GameObject& volume, const MissionLinks& links, Mission& radio,
                         const EndScreen& end, const HelicopterParts& helicopter,
                         GameObject* enemy);
/// Builds "Mission_End", a pick-up trigger of `size` at `position`, and equips it.
Mission_end& BuildPickup(Scene& scene, Vector3 position, Vector3 size, const MissionLinks& links,
                         Mission& radio, const EndScreen& end, const HelicopterParts& helicopter,
                         GameObject* enemy);

// ---- Radar -----------------------------------------------------------------------------

/// The radar and its guide marker.
struct RadarParts {
    GameObject* radar = nullptr;  ///< "Player/Radar", the object the hub's radar switch shows.
    Radar* sweep = nullptr;       ///< On "Player/Radar/Sweep".
    AIPosRadar* guide = nullptr;  ///< On "Radar_Guide", which walks the navigation mesh.
    /// On "Player/Radar/Radar_Camera": the hub's pause, death and downed panels hide the
    /// view; a full-screen panel of the scene's own is added to its `panels`.
    RadarCover* cover = nullptr;
};
/// Builds the radar under the player and sets the hub's `radar` to it: the sweep "Sweep"
/// 1 m up, turning level, casting against every layer but 1 with the four marker
/// templates of radar_pings.h (registered here if missing); the turning display element
/// "Display"; and the guide "Radar_Guide" at the player's feet heading for `firstGoal`,
/// carrying the blip "Blip" tagged "TargetMission" on the radar layer, which the sweep
/// marks. Monsters need the tag "monster" on a collider the sweep crosses (their hit
/// zones); ammunition and coin boxes "RadarAmmo" and "RadarCoins".
RadarParts BuildRadar(Scene& scene, const MissionLinks& links, GameObject& firstGoal);
/// The radar alone, without a guide: the display of a player who has no mission to be
/// pointed at (online play), sweeping for monsters, ammunition and coins. `player` is the
/// player object, `hub` the "UI" object with its hub.
RadarParts BuildRadarDisplay(Scene& scene, GameObject& player, GameObject& hub);

/// Adds `radar_mission` to the trigger `volume`: the player walking in points the guide
/// at `next`.
radar_mission& EquipRadarWaypoint(GameObject& volume, const RadarParts& radar, GameObject& next);
/// Builds a waypoint trigger `name` of `size` at `position` and equips it.
radar_mission& BuildRadarWaypoint(Scene& scene, std::string name, Vector3 position, Vector3 size,
                                  const RadarParts& radar, GameObject& next);

/// Adds `water_die` to the trigger `volume`: the player walking in drowns.
water_die& EquipDeepWater(GameObject& volume, const MissionLinks& links);
/// Builds "Deep_Water", a drowning trigger of `size` at `position`, and equips it.
water_die& BuildDeepWater(Scene& scene, Vector3 position, Vector3 size, const MissionLinks& links);

}  // namespace drav::content
