#pragma once

#include "platform/math/vector3.h"
#include "platform/scene/component.h"

class btRigidBody;

namespace drav {

class PhysicsWorld;

/// How `Rigidbody::AddForce` applies its vector.
enum class ForceMode {
    Force,           ///< newtons, over the next physics step (mass counts)
    Impulse,         ///< newton-seconds, at once (mass counts)
    VelocityChange,  ///< metres per second, at once (mass ignored)
    Acceleration,    ///< metres per second², over the next physics step (mass ignored)
};

/// Makes its object a moving body of the physics world: the non-trigger colliders of the
/// object and of its children (up to another body) form its shape, gravity and forces move
/// it, and each physics step writes its pose to the object's transform. May be added at
/// run time; removed with its object or component. A kinematic body follows its transform
/// and pushes dynamic bodies without being pushed.
class Rigidbody : public Component {
  public:
    ~Rigidbody() override;

    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
    /// With `isKinematic`: the body exists so that trigger volumes notice its colliders.
    /// It meets triggers only: dynamic bodies pass through it and it pushes none.
    bool triggersOnly = false;
    float drag = 0;  ///< linear damping per second
    float angularDrag = 0.05f;

    /// Linear velocity in world space; setting it replaces the body's velocity.
    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;  ///< radians per second, world space
    void SetAngularVelocity(Vector3 w);
    /// Applies a force at the centre of mass; a non-finite vector is refused with a log line.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// True while the body is at rest and skipped by the step.
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    btRigidBody* body() const;
    int slot_ = -1;
    Vector3 velocity_;  // remembered while not in the world
};

}  // namespace drav
