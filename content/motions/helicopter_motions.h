#pragma once

#include "platform/math/vector3.h"

// The helicopter's flights, keyed on the helicopter's own object ("Vertolet", the one
// carrying the clip player): its rotors are children that spin by themselves and are not
// keyed, so any model keeping a body object with a clip player flies the same way.

namespace drav {
class ClipPlayer;
}

namespace drav::content {

/// Where the helicopter's flights go, in world space.
struct HelicopterRoute {
    Vector3 pad;                   ///< the landing spot
    Vector3 approach{0, 60, 260};  ///< where the flight in starts, from the pad
    float circleRadius = 45;       ///< radius of the circle above the pad, metres
    float circleHeight = 35;       ///< its height above the pad, metres
    float circleSpeed = 18;        ///< degrees per second round the circle
};

/// Seconds of the flight in and of the flight away.
inline constexpr float kHelicopterLandingTime = 20;
inline constexpr float kHelicopterDepartureTime = 25;

/// Declares the helicopter's clips on its body's clip player:
/// - "scene": flies in level from the approach point, nose down, flares over the pad,
///   turns to face the way it came and sets down on the pad; it stays there.
/// - "scene_2": circles above the pad nose first, looping.
/// - "scene_end": from wherever it is when the clip starts (on the pad, or on its
///   circle), climbs, then flies off ahead of itself, nose down, and keeps climbing.
/// The first two are keyed from the place the body stands now, which must be where it
/// rests before its first flight; the body is posed every frame while it flies.
void AddHelicopterMotions(ClipPlayer& body, const HelicopterRoute& route);

}  // namespace drav::content
