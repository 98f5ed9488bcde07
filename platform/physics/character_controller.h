#pragma once

#include "platform/physics/collider.h"

namespace drav {

/// Where the last `CharacterController::Move` touched something.
enum class CollisionFlags : int {
    None = 0,
    Sides = 1,  ///< the capsule's side
    Above = 2,  ///< the top cap
    Below = 4,  ///< the bottom cap: standing on something
};
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
inline CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
inline bool Any(CollisionFlags f) { return static_cast<int>(f) != 0; }

/// An upright capsule moved only by `Move`: it collides with the solid colliders of the
/// world (not triggers, not its own object and children), slides along walls and slopes,
/// climbs steps up to `stepOffset` and does not climb slopes steeper than `slopeLimit`.
/// It is a collider too: rays hit it and it sets off triggers it moves into. The capsule
/// keeps upright whatever the object's rotation; its size scales with the object's scale.
class CharacterController : public Collider {
  public:
    ShapeField<Vector3> center{this, Vector3()};
    ShapeField<float> radius{this, 0.5f};
    ShapeField<float> height{this, 2.0f};
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  ///< degrees
    float skinWidth = 0.08f;
    /// Moves shorter than this are not carried out.
    float minMoveDistance = 0.001f;
    /// Layers of the colliders the capsule is stopped by.
    int collisionMask = ~0;

    /// Moves by `displacement` in world space with collision and sliding, then writes the
    /// object's position. A non-finite displacement is refused with a diagnostic line.
    CollisionFlags Move(Vector3 displacement);
    /// Move with gravity applied over the frame time, speed in metres per second.
    bool SimpleMove(Vector3 speed);
    /// Touching the ground during the last move.
    bool isGrounded() const { return Any(collisionFlags_ & CollisionFlags::Below); }
    /// Actual displacement of the last move divided by the frame time.
    Vector3 velocity() const { return velocity_; }
    CollisionFlags collisionFlags() const { return collisionFlags_; }

    ShapeDesc Describe() const override;

  private:
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_;
    float fallSpeed_ = 0;  // SimpleMove's accumulated fall
};

}  // namespace drav
