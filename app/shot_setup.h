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
    std::string showObject;   ///< an object, by name, shown from the first frame
    std::string pressButton;  ///< a button, by name or path, pressed once the level has settled

    /// "x,y,z,yaw,pitch"; false when it is not five numbers.
    bool ParseCamera(const std::string& text);
    /// "name,x,y,z,yaw"; false when it is not a name and four numbers.
    bool ParseTemplate(const std::string& text);

    /// Hooks into the engine's render phase: the template appears once a scene is loaded,
    /// the button is pressed on the tenth frame, and the main camera takes the pose before
    /// every frame is drawn.
    void Install(Engine& engine) const;
};

}  // namespace drav::app
