#pragma once

#include "platform/math/vector3.h"

#include <string>

namespace drav {

class EnemuCreate;
class EnemyTrigger;
class GameObject;
class Scene;
class Shagi_derevo;

/// A monster spawner named `name` dropped at `at`: a small box with a falling body that
/// settles on the ground during the spawner's first 15 s (the spawner then removes both).
/// It copies "Monster" and measures its distance band to `player`; `settings` is the
/// level's "Settings" object.
EnemuCreate& AddMonsterSpawner(Scene& scene, std::string name, Vector3 at, GameObject& player,
                               GameObject& settings);

/// The nested warning volumes round `player`: "MonsterWarning" (the outer one, 60 m, and
/// the main object with the looping "warning" sound and the shared level), with
/// "MonsterWarning_Middle" (35 m) and "MonsterWarning_Inner" (15 m) below it; each louder
/// than the one outside it. Returns the main object.
GameObject& AddMonsterWarning(Scene& scene, GameObject& player);

/// A zone volume named `name`: a box trigger of `size` centred on `at`, with its
/// `EnemyTrigger` (whose groups, flags and lines the caller sets) and `UI` found by name.
EnemyTrigger& AddZoneVolume(Scene& scene, std::string name, Vector3 at, Vector3 size);

/// A bridge-end volume named `name`: a box trigger of `size` at `at`; `exit` marks the
/// volume that takes the player off the bridge. Its `Player` is the "Player" object.
Shagi_derevo& AddBridgeVolume(Scene& scene, std::string name, Vector3 at, Vector3 size, bool exit);

}  // namespace drav
