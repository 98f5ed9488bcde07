#pragma once

#include "platform/math/vector3.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/engine.h"

#include <functional>
#include <memory>
#include <vector>

namespace drav {

class CharacterController;
class Collider;
class Rigidbody;

/// The engine's physics world over Bullet, created on first use by a collider or a query
/// (`Engine::Service<PhysicsWorld>()`). In the Physics phase of every frame it syncs the
/// colliders with their transforms, steps the rigid bodies (writing their poses back) and
/// then dispatches trigger enter/exit. Between steps, queries resync moved colliders first.
///
/// Triggers: a pair is a trigger collider and another collider (solid or trigger) that
/// overlap, where at least one of the two moves (belongs to a `Rigidbody` or is a
/// `CharacterController`) and the two are on different bodies. OnTriggerEnter/Exit go to
/// every enabled component of both objects, each receiving the other collider. The leave
/// is also sent when either side is hidden, disabled or destroyed: at once, to the side
/// that remains. Handlers may hide, destroy or move anything; the pair is re-checked after
/// every handler call.
class PhysicsWorld : public EngineService {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Settings of the step; the defaults suit a game at 30 to 60 frames per second.
    struct Settings {
        float fixedTimeStep = 1.0f / 60.0f;
        int maxSubSteps = 8;
    };
    Settings& settings() { return settings_; }

    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 g);
    bool queriesHitTriggers = false;

    /// Nearest hit of a ray; `direction` need not be unit length (it must not be zero).
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers, RaycastHit* hit);
    /// Every collider along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                       int layerMask, QueryTriggerInteraction triggers);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                    int layerMask, QueryTriggerInteraction triggers, RaycastHit* hit);
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask,
                                         QueryTriggerInteraction triggers);

    /// Runs the Physics phase once with `dt` seconds (the engine hook calls it).
    void Step(float dt);
    /// Brings every collider and kinematic body up to date with its transform now.
    void SyncTransforms();

    /// Number of colliders and bodies in the world (tests, diagnostics).
    int colliderCount() const;
    int bodyCount() const;
    /// Number of trigger pairs currently inside each other.
    int triggerPairCount() const;

    struct Impl;

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    void Add(Collider& c);
    void Remove(Collider& c);
    void ShapeChanged(Collider& c);
    void ShapeEdited(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    void GetBounds(const Collider& c, Vector3& min, Vector3& max) const;
    Impl& impl() { return *impl_; }

    Engine& engine_;
    Settings settings_;
    Vector3 gravity_{0, -9.81f, 0};
    std::unique_ptr<Impl> impl_;
    Engine::HookId hook_ = 0;
};

}  // namespace drav
