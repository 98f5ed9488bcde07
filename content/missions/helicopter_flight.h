#pragma once

#include "platform/math/vector3.h"
#include "platform/scene/component.h"

#include <string>

namespace drav::content {

/// The helicopter's flights, one per clip of its clip player: "scene" flies in and lands
/// on the pad, "scene_2" circles above the pad, "scene_end" climbs away with the player
/// aboard. Each frame the helicopter is put on the path of the clip last started and
/// faces along it; when a clip ends the helicopter stays where its path ends.
class HelicopterFlight : public Component {
  public:
    Vector3 pad;                   ///< The landing spot, world space.
    Vector3 approach{0, 60, 260};  ///< Where the flight in starts, from the pad.
    float circleRadius = 45;       ///< Radius of the circle above the pad, metres.
    float circleHeight = 35;       ///< Its height above the pad, metres.
    float circleSpeed = 18;        ///< Degrees per second round the circle.

    /// Lengths of the clips the paths are made for, seconds.
    static constexpr float kLandingTime = 20;
    static constexpr float kDepartureTime = 25;

    /// Follows the path of the clip that plays.
    void Update() override;
    /// The position on the path of `clip` after `t` seconds.
    Vector3 PathPoint(const std::string& clip, float t) const;

  private:
    std::string clip_;  // the clip whose path is followed
    float clock_ = 0;   // seconds on that path
    Vector3 departFrom_;
};

}  // namespace drav::content
