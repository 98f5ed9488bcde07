/*
 * Forwards the free physics functions to the running engine's PhysicsWorld, looked up on each
 * call, and derives the details of a hit from its collider. The reference in RaycastHit can yield
 * null, so the accessors here check it and then return null or an empty string.
 */
#include "platform/physics/physics.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace drav {

GameObject* RaycastHit::gameObject() const {
    Collider* c = collider.get();
    return c ? &c->gameObject() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    if (!c) return nullptr;
    // A collider under a body reports the body's transform, so a hit on a limb leads to the object
    // carrying the Rigidbody; a static collider reports its own.
    if (Rigidbody* rb = c->attachedRigidbody()) return &rb->transform();
    return &c->transform();
}

std::string RaycastHit::tag() const {
    GameObject* g = gameObject();
    return g ? g->tag : std::string();
}

std::string RaycastHit::name() const {
    GameObject* g = gameObject();
    return g ? g->name : std::string();
}

namespace Physics {

namespace {
PhysicsWorld& World() { return Engine::Current().Service<PhysicsWorld>(); }
}  // namespace

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
             QueryTriggerInteraction triggers) {
    return World().Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
             QueryTriggerInteraction triggers) {
    // The null hit record tells the world that just the yes or no is wanted.
    return World().Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                   int layerMask, QueryTriggerInteraction triggers) {
    return World().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask,
              QueryTriggerInteraction triggers) {
    // The difference serves as direction and its length as limit: (0, 0, 0) to (0, 3, 4) casts
    // along (0, 3, 4) up to 5. Equal points give a zero direction, which the world refuses with a
    // log line.
    Vector3 d = end - start;
    return World().Raycast(start, d, d.magnitude(), layerMask, triggers, &hit);
}

bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                int layerMask, QueryTriggerInteraction triggers) {
    return World().SphereCast(origin, radius, direction, maxDistance, layerMask, triggers, &hit);
}

std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask,
                                     QueryTriggerInteraction triggers) {
    return World().OverlapSphere(center, radius, layerMask, triggers);
}

Vector3 gravity() { return World().gravity(); }
void SetGravity(Vector3 g) { World().SetGravity(g); }
bool queriesHitTriggers() { return World().queriesHitTriggers; }
void SetQueriesHitTriggers(bool on) { World().queriesHitTriggers = on; }

}  // namespace Physics
}  // namespace drav
