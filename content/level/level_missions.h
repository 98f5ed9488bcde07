#pragma once

#include "content/level/level_map.h"
#include "content/level/level_terrain.h"
#include "content/missions/mission_parts.h"

namespace drav {
class GameObject;
class Scene;
}  // namespace drav

namespace drav::content::level {

/// The objects of the level's story.
struct LevelMissions {
    HelicopterParts helicopter;  ///< "Vertolet", hidden until the helicopter comes
    Mission* radio = nullptr;    ///< the radio point at the observation post's door
    EndScreen end;               ///< the end camera and screen, hidden until the pick-up
    RadarParts radar;            ///< the radar under the player and its guide
    GameObject* boss = nullptr;  ///< "Boss", hidden behind the pad until the countdown ends
};

/// Builds the story's objects at the map's places: the four generators in their sheds,
/// the helicopter over the pad, the boss hidden behind it, the radio point at the post's door, the
/// end screen, the pick-up volume on the pad (which switches `enemy` off at the end), the radar
/// with waypoints from generator to generator, to the post and to the pad, and the drowning volumes
/// along the river.
LevelMissions BuildMissionObjects(Scene& scene, const LevelGround& ground, const LevelMap& map,
                                  const MissionLinks& links, GameObject* enemy);

}  // namespace drav::content::level
