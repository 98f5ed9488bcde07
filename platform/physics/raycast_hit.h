#pragma once

#include "platform/math/vector3.h"
#include "platform/scene/ref.h"

#include <string>

namespace drav {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal,  ///< as `Physics::queriesHitTriggers()` says (false unless changed)
    Ignore,     ///< triggers are never reported
    Collide,    ///< triggers are reported like solid colliders
};

/// One hit of a ray or sweep: where, which surface and which collider.
struct RaycastHit {
    Vector3 point;           ///< world position of the hit
    Vector3 normal;          ///< unit surface normal at the hit, facing the ray's origin
    float distance = 0;      ///< from the ray's origin to `point`
    Ref<Collider> collider;  ///< the collider hit; reads as null once it is destroyed

    /// The object of the hit collider, or null when it is gone.
    GameObject* gameObject() const;
    /// The transform of the hit collider's rigid body if it has one, else of its object.
    Transform* transform() const;
    /// The rigid body the hit collider belongs to, or null.
    Rigidbody* rigidbody() const;
    /// Tag of the hit collider's object ("" when it is gone).
    std::string tag() const;
    /// Name of the hit collider's object ("" when it is gone).
    std::string name() const;
};

}  // namespace drav
