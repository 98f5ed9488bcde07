#pragma once

#include "content/level/level_terrain.h"

namespace drav {
class GameObject;
class Scene;
}  // namespace drav

namespace drav::content::level {

/// The squad the player leads.
struct LevelSquad {
    GameObject* chris = nullptr;
    GameObject* fred = nullptr;
    GameObject* sam = nullptr;
    GameObject* john = nullptr;     ///< "John": holds Chris
    GameObject* mike = nullptr;     ///< "Mike": holds Fred
    GameObject* doni = nullptr;     ///< "Doni": holds Sam
    GameObject* anchor = nullptr;   ///< "AIP": the formation anchor the mates follow
    GameObject* partner = nullptr;  ///< "AIPR": the anchor's partner
};

/// Builds Chris, Fred and Sam behind the player in the camp, each inside its holder
/// "John", "Mike" and "Doni", with their formation anchor
/// following the player, and links them to each other, to the player and to the hub.
/// "Player" and "UI" must be active while this runs.
LevelSquad BuildSquad(Scene& scene, const LevelGround& ground);

}  // namespace drav::content::level
