#pragma once

#include "platform/math/vector3.h"

#include <optional>
#include <string>

namespace drav {
class Engine;
}

namespace drav::app {

/// A developer's framing for screenshots: the main camera held at a fixed pose, and
/// optionally a template (a monster, a squad mate) set down in front of it, so that the
/// same picture can be taken again after a change to the look of the game. Heights are
/// metres above whatever lies below the point.
struct ShotSetup {
    std::optional<Vector3> cameraAt;
    float cameraYaw = 0;
    float cameraPitch = 0;
    std::string templateName;  ///< empty: none
    Vector3 templateAt;
    float templateYaw = 0;
    std::string showObject;  ///< objects, by name ("a,b"), shown from the first frame
    /// Buttons, by name or path ("a,b"), pressed once the level has settled: the first on
    /// the tenth frame, each next one 120 frames later.
    std::string pressButton;

    /// "x,y,z,yaw,pitch"; false when it is not five numbers.
    bool ParseCamera(const std::string& text);
    /// "name,x,y,z,yaw"; false when it is not a name and four numbers.
    bool ParseTemplate(const std::string& text);

    /// Hooks into the engine's render phase: the template appears once a scene is loaded,
    /// the buttons are pressed from the tenth frame on, and the main camera takes the pose before
    /// every frame is drawn.
    void Install(Engine& engine) const;
};

}  // namespace drav::app
