#pragma once

#include "content/level/level_map.h"
#include "content/level/level_terrain.h"

#include <array>

namespace drav {
class GameObject;
class Scene;
}  // namespace drav

namespace drav::content::level {

/// The objects of the level's story.
struct LevelMissions {
    std::array<GameObject*, 4> generators{};  ///< "gerador2/Generate_N/0N", each with `generate`
    GameObject* radioPoint = nullptr;          ///< the radio point's volume at the post's door
    GameObject* pickup = nullptr;              ///< the pick-up volume on the helicopter pad
    GameObject* helicopter = nullptr;          ///< "Vertolet", with its clips and rotors
    GameObject* topRotor = nullptr;
    GameObject* endCamera = nullptr;           ///< the end screen's camera, inactive until the end
};

/// Builds the four generators in their sheds (each a model with its trigger volume, its
/// humming sound and the point the player faces while repairing it), the radio point's
/// volume, the pick-up volume, the helicopter parked at the camp, and the end camera.
LevelMissions BuildMissionObjects(Scene& scene, const LevelGround& ground, const LevelMap& map);

}  // namespace drav::content::level
