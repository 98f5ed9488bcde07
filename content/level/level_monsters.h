#pragma once

#include "content/level/level_terrain.h"

#include <vector>

namespace drav {
class GameObject;
class Scene;
}  // namespace drav

namespace drav::content::level {

struct LevelMap;
struct LevelSquad;

/// The level's monster groups, all under "Enemy", which the pick-up switches off.
struct LevelMonsters {
    GameObject* enemy = nullptr;       ///< "Enemy": every group and the spawners
    GameObject* firstWave = nullptr;   ///< shown when the opening shot ends
    GameObject* secondWave = nullptr;  ///< shown then too, from "Normal" up
    GameObject* spawners = nullptr;    ///< shown 7 s into play
    std::vector<GameObject*> ahead;    ///< groups the zone volumes along the way show
};

/// Builds the monster groups, hidden until play or a zone shows them: a first wave on
/// the way out of the camp, a second one for the harder difficulties, a group at the
/// generators, one past door 352 and one in the village; and the spawners, each some
/// 450 m off the way so that it feeds monsters while the player passes.
LevelMonsters BuildMonsters(Scene& scene, const LevelGround& ground, GameObject& player,
                            GameObject& settings);

/// Builds the zone volumes along the way (the generators, door 352 with its doors, the
/// checkpoint, the village, door 354 with its doors), each showing the group ahead and
/// switching off one left behind; the bridge's two end volumes; and the warning volumes
/// round the player.
void BuildZones(Scene& scene, const LevelGround& ground, const LevelMap& map,
                const LevelMonsters& monsters, const LevelSquad& squad, GameObject& player,
                GameObject& flashlight, GameObject& snow);

}  // namespace drav::content::level
