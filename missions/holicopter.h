#pragma once

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace drav {

/// A rotor of the helicopter. In mode `OS` (the tail rotor) it spins steadily at 90
/// degrees per second about its X axis. Otherwise (the top rotor) it spins about its Z
/// axis at `up` degrees per second; once the countdown sets `stop` the helicopter has
/// arrived, and over the next 4 s the rotor slows to half that speed, the idle turn of
/// a helicopter that hovers, lands and takes off again.
class holicopter : public Component {
  public:
    bool OS = false;    ///< Rotor mode: true spins about X at 90 °/s (set in the scene).
    bool stop = false;  ///< The helicopter has arrived; set by the radio point.
    float time = 0;     ///< Seconds since `stop` was set.
    float rot_z = 0;    ///< The spin angle, degrees.
    float up = 720;     ///< Top rotor speed before `stop`, degrees per second.
    Quaternion q;       ///< The rotation given to the rotor, taken from it when created.

    /// Takes the rotor's own rotation.
    void Awake() override;
    /// Turns the rotor by one frame.
    void Update() override;

  private:
    Vector3 rest_;  // Euler angles of the rotation taken when created
};

}  // namespace drav
