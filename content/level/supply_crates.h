#pragma once

#include "platform/math/vector3.h"

#include <vector>

namespace drav {
class GameObject;
class Scene;
}  // namespace drav

namespace drav::content::level {

struct LevelGround;

/// Where the level's supply crates stand: the ammunition the first team left along its
/// way. Two at the door of each generator shed (far enough from the generator that its
/// repair and the crates never share the take button), one on the approach to each place
/// of the route from the gate of door 352 on (the bridge's deck left out), two at the
/// observation post and three round the helicopter pad, where the boss is fought.
std::vector<Vector2> SupplyCrateSpots();

/// Places an ammunition box at every spot, named "Ammo_Supply_N" so that the take action
/// removes just that one, and kept until it is taken (it does not expire like the boxes
/// dead monsters drop). `player` and `ui` are the ones the boxes measure from and hand
/// their code to: the hub is hidden behind the menu when the boxes start.
std::vector<GameObject*> BuildSupplyCrates(Scene& scene, const LevelGround& ground,
                                           GameObject& player, GameObject& ui);

}  // namespace drav::content::level
