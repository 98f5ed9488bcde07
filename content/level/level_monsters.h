#pragma once

#include "content/level/level_terrain.h"

namespace drav {
class GameObject;
class Scene;
}  // namespace drav

namespace drav::content::level {

/// The level's monster groups.
struct LevelMonsters {
    GameObject* firstWave = nullptr;   ///< shown when the opening shot ends
    GameObject* secondWave = nullptr;  ///< shown from "Normal" up
    GameObject* spawners = nullptr;    ///< the spawners, shown 7 s into play
};

/// Builds the monster groups, hidden until play begins: a first wave in sight of the
/// camp and at each generator shed, a second wave at the gate of door 352, and the group
/// that will hold the spawners. Until the monsters' own template is in the game they are
/// target dummies, which take hits, lose parts and die like monsters but stand still.
LevelMonsters BuildMonsters(Scene& scene, const LevelGround& ground);

}  // namespace drav::content::level
