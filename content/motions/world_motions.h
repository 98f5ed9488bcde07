#pragma once

#include <string>

namespace drav {
class ClipPlayer;
}

namespace drav::content {

/// Declares a door leaf's clip `name` on its hinge (the hinge object itself turns): the
/// leaf swings `openAngle` degrees of yaw over 2 s, easing in and out, and stays open.
void AddDoorMotion(ClipPlayer& hinge, const std::string& name, float openAngle);

/// Declares a pistol slide's clips on the slide itself ("berreta_top"): "fire" (back and
/// home in `fireLength` s), "reload" (locked back, released near the end of
/// `reloadLength` s) and "NoAmmo" (a dry click).
void AddSlideMotions(ClipPlayer& slide, float fireLength, float reloadLength);

/// Declares a generator's looping "work" clip on its engine block: a fast shudder.
void AddGeneratorMotion(ClipPlayer& engine);

}  // namespace drav::content
