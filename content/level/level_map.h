#pragma once

#include "content/level/level_terrain.h"

#include <array>
#include <vector>

namespace drav {
class GameObject;
class Scene;
}  // namespace drav

namespace drav::content::level {

/// A gate in a fence with its two door leaves ("DOOR_L", "DOOR_R"), each carrying a clip
/// player with the clip named after it.
struct Gate {
    GameObject* left = nullptr;
    GameObject* right = nullptr;
};

/// The objects of the map that the level's other builders hook up.
struct LevelMap {
    GameObject* terrain = nullptr;    ///< "Terrain_Land"
    GameObject* sun = nullptr;        ///< "Sun_01": the daylight of "Easy" and "Normal"
    GameObject* dusk = nullptr;       ///< "Sun_02": the low evening sun the level opens with
    GameObject* mastTop = nullptr;    ///< top of the observation post's mast
    GameObject* postEntry = nullptr;  ///< in front of the observation post's door
    GameObject* pad = nullptr;        ///< the helicopter pad's middle
    GameObject* campPad = nullptr;    ///< the landing spot at the camp
    std::array<Gate, 2> gates;        ///< doors 352 and 354
};

/// The points the way through the level passes, from the camp to the helicopter pad.
const std::vector<Vector2>& RouteThroughLevel();

/// Builds the environment (the two suns, fog, ambient light) and the whole map: terrain, camp,
/// generator sheds, gates, river with its bridge, village, observation post, helicopter
/// pad, forests and rocks, and the marker poles along the way.
LevelMap BuildMap(Scene& scene, const LevelGround& ground);

}  // namespace drav::content::level
