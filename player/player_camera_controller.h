#pragma once

#include "platform/math/vector3.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

#include <cstdint>

namespace drav {

class Camera;

/// The orbiting follow camera, on while the weapon is lowered: it keeps its place in the
/// target's frame, orbits with the pointer, never stays behind an obstacle, creeps back to
/// its radius when the way is clear and hides the player when it comes very close.
class PlayerCameraController : public Component {
  public:
    Ref<Camera> cam;               ///< The camera whose culling mask is switched.
    Ref<GameObject> target;        ///< The point orbited and looked at.
    float speedX = 360;            ///< Degrees per second per unit of horizontal pointer motion.
    float speedy = 240;            ///< Degrees per second per unit of vertical pointer motion.
    float limitY = 40;             ///< Bound of the vertical orbit angle, ± degrees.
    float minDistance = 1.5f;      ///< Not read.
    float hideDistance = 2;        ///< Closer than this, the player layers are hidden.
    int obstacles = 0;             ///< Layers that block the camera.
    std::uint32_t noPlayer = 0;    ///< Culling mask used when the camera is very close.
    float _maxDistance = 0;        ///< The orbit radius, taken at creation.
    Vector3 _localPosition;        ///< The camera's place in the target's frame.
    float _currentYRotation = 0;   ///< Current vertical orbit angle.
    std::uint32_t _camOrigin = 0;  ///< The normal culling mask, taken at creation.
    Vector3 new_position;          ///< Not read.

    /// The camera object's world position.
    Vector3 _position() const;
    /// Moves the camera object in world space.
    void _position(Vector3 p);

    /// Takes the camera's place, radius and culling mask relative to the target.
    void Start() override;
    /// Follow, orbit, obstacles and hiding, after every other per-frame step.
    void LateUpdate() override;
};

}  // namespace drav
