#pragma once

#include "platform/math/vector3.h"
#include "platform/scene/component.h"

#include <cstdint>
#include <vector>

namespace drav {

class Collider;
class PhysicsWorld;
class Rigidbody;

/// A field of a collider that its shape is built from. Writing it tells the physics
/// world, which rebuilds that one collider at its next sync: colliders whose fields were
/// not written are never read again. Reads convert to the value (or `get()`, `->`).
template <class T>
class ShapeField {
  public:
    ShapeField(Collider* owner, T value) : owner_(owner), value_(value) {}
    ShapeField(const ShapeField&) = delete;
    ShapeField& operator=(const ShapeField& other) { return *this = other.value_; }
    ShapeField& operator=(const T& value);
    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }

  private:
    Collider* owner_;
    T value_;
};

/// The shape of a collider in its object's local space, before the object's scale.
struct ShapeDesc {
    enum class Kind { None, Box, Sphere, Capsule, Mesh, Terrain };
    Kind kind = Kind::None;
    Vector3 center;     ///< local offset of the shape
    Vector3 size;       ///< box: full extents
    float radius = 0;   ///< sphere, capsule
    float height = 0;   ///< capsule: end to end, caps included
    int direction = 1;  ///< capsule axis: 0 X, 1 Y, 2 Z
    /// Mesh: triangle corners, three per triangle; terrain: unused.
    const std::vector<Vector3>* vertices = nullptr;
    /// Terrain: samples along X and Z, spacing between them, heights row by row (Z major).
    int samplesX = 0, samplesZ = 0;
    float spacing = 1;
    const std::vector<float>* heights = nullptr;
    /// Changes whenever the geometry above changes; the world rebuilds the shape then.
    std::uint64_t revision = 0;

    bool operator==(const ShapeDesc&) const = default;
};

/// Base of every collider: a solid or trigger volume that follows its object's transform
/// (moved, rotated, scaled, shown, hidden, destroyed). While enabled on an active object it
/// is part of the engine's physics world; disabled, hidden or destroyed it is gone from
/// every query at once. A collider whose object (or a parent) carries a `Rigidbody` moves
/// with that body; others are static.
class Collider : public Component {
  public:
    ~Collider() override;

    /// A trigger is not solid: it reports OnTriggerEnter/OnTriggerExit and is skipped by
    /// rays unless the query asks for triggers.
    ShapeField<bool> isTrigger{this, false};
    /// Taken into the navigation mesh when static (no rigid body, character controller or
    /// navigation agent on the object or a parent). Clear it for doors and other movers.
    bool navMeshStatic = true;

    /// The nearest `Rigidbody` on this object or a parent, or null.
    Rigidbody* attachedRigidbody() const;
    /// World-space bounds of the collider as the physics world last saw them.
    void GetBounds(Vector3& min, Vector3& max) const;

    /// The shape in local space; subclasses fill it from their fields.
    virtual ShapeDesc Describe() const = 0;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    /// Tells the world that the shape changed now.
    void MarkShapeChanged();

  private:
    friend class PhysicsWorld;
    template <class>
    friend class ShapeField;
    // A shape field was written: the world rebuilds this collider at its next sync.
    void ShapeEdited();
    int slot_ = -1;            // record in the physics world, -1 while not part of it
    bool editQueued_ = false;  // waiting in the world's list of edited colliders
};

template <class T>
ShapeField<T>& ShapeField<T>::operator=(const T& value) {
    value_ = value;
    owner_->ShapeEdited();
    return *this;
}

}  // namespace drav
