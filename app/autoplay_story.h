#pragma once

#include "platform/math/vector3.h"

#include <string>
#include <vector>

namespace drav {
class GameObject;
class Scene;
class UIControl;
}  // namespace drav

namespace drav::app {

/// What the level's story asks of the player next, as a player who knows the map reads
/// it off the screen and the world: the next generator to restore, the radio point, or
/// the pick-up pad; and the way there along the map's route (the gates, the bridge, the
/// checkpoint, the post).
struct StoryGoal {
    enum class Kind { None, Generator, RadioPoint, Pad };
    Kind kind = Kind::None;
    std::string name;              ///< for the log
    Vector3 place;                 ///< where to go
    GameObject* object = nullptr;  ///< the generator, radio point or pad
    bool repairing = false;        ///< a generator's repair runs: stay still
    bool atTake = false;           ///< the take button offers this generator's repair
    GameObject* boss = nullptr;    ///< the boss, out and alive: fought before the pick-up
};

/// Reads the story's state from the scene.
StoryGoal NextStoryGoal(Scene& scene, const UIControl& hub);

/// The next point to walk to from `from` toward `goal`: the first place of the map's
/// route that lies ahead and is not yet reached, or the goal itself once no place of the
/// route lies between.
Vector3 NextWaypoint(Vector3 from, Vector3 goal);

}  // namespace drav::app
