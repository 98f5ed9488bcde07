/*
 * Moves an upright capsule by sweeping it through the physics world. Move first pushes the capsule
 * out of overlaps, then tries a path up, across and down, and tries again without the step if the
 * first path ends on too steep a slope. The result goes to the collision object and the transform,
 * and velocity and flags are kept. SimpleMove adds gravity to a stored fall speed and passes one
 * frame's displacement to Move.
 */
#include "platform/physics/character_controller.h"

#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

#include <cmath>

namespace drav {

ShapeDesc CharacterController::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Capsule;
    d.center = center;
    d.radius = radius;
    d.height = height;
    // Axis 1 is Y. Move relies on it: its sweeps use an identity rotation and it measures the caps
    // along Y.
    d.direction = 1;
    return d;
}

namespace {

// Sweeps of the capsule through the solid colliders of the world, skipping triggers and
// the controller's own object with its children.
struct CapsuleSweep : btCollisionWorld::ConvexResultCallback {
    const GameObject* self;
    int layerMask;
    const btCollisionObject* hitObject = nullptr;
    btVector3 normal{0, 1, 0}, point;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if ((proxy->m_collisionFilterGroup & kQueryable) == 0) return false;
        auto* r = PhysicsWorld::Impl::RecordOf(
            static_cast<const btCollisionObject*>(proxy->m_clientObject));
        // Masking with 31 keeps the shift inside a 32-bit int, so layer 33 would test the bit of
        // layer 1.
        if (r->collider->isTrigger || (layerMask & (1 << (r->object->layer & 31))) == 0)
            return false;
        // A collider or object already marked for destruction no longer blocks the capsule, even
        // while it is still in the collision world.
        return !IsWithin(*r->object, *self) && !r->collider->destroyRequested() &&
               !DestroyPending(*r->object);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& hit,
                             bool normalInWorld) override {
        // Bullet may report the normal in the hit object's local space; the object's rotation then
        // turns it into world space.
        btVector3 n = normalInWorld ? hit.m_hitNormalLocal
                                    : hit.m_hitCollisionObject->getWorldTransform().getBasis() *
                                          hit.m_hitNormalLocal;
        // A near-zero normal cannot be normalised. Returning the current fraction leaves the best
        // hit so far in place and ignores this one.
        if (n.length2() < 1e-12f) return m_closestHitFraction;
        m_closestHitFraction = hit.m_hitFraction;
        hitObject = hit.m_hitCollisionObject;
        normal = n.normalized();
        point = hit.m_hitPointLocal;
        return hit.m_hitFraction;
    }
};

struct Penetrations : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    const GameObject* owner;
    int layerMask;
    btVector3 push{0, 0, 0};
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if ((proxy->m_collisionFilterGroup & kQueryable) == 0) return false;
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self) return false;
        auto* r = PhysicsWorld::Impl::RecordOf(o);
        if (r->collider->isTrigger || (layerMask & (1 << (r->object->layer & 31))) == 0)
            return false;
        return !IsWithin(*r->object, *owner) && !r->collider->destroyRequested() &&
               !DestroyPending(*r->object);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float depth = -cp.getDistance();
        // Bullet's distance is negative when shapes overlap, so a contact that is merely near
        // gives no push.
        if (depth <= 0) return 0;
        // The normal on B points from B towards A.
        btVector3 n = a->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        // Two floor contacts 0.02 and 0.03 deep end as a push of 0.03 upwards, not 0.05.
        btVector3 want = n * depth;
        // Keep the largest push along each axis rather than summing overlapping contacts.
        for (int i = 0; i < 3; ++i)
            if (std::fabs(want[i]) > std::fabs(push[i])) push[i] = want[i];
        return 0;
    }
};

}  // namespace

CollisionFlags CharacterController::Move(Vector3 displacement) {
    if (!displacement.isFinite()) {
        Log::Warn("CharacterController on \"" + gameObject().name + "\": refused non-finite move");
        return CollisionFlags::None;
    }
    auto* world = Engine::Current().FindService<PhysicsWorld>();
    ColliderRecord* rec = world ? world->impl().Record(*this) : nullptr;
    if (!rec || !rec->object3d) {
        Log::WarnOnce("cc-inactive:" + gameObject().name,
                      "CharacterController on \"" + gameObject().name +
                          "\": Move on a controller that is not active");
        return CollisionFlags::None;
    }
    PhysicsWorld::Impl& w = world->impl();
    w.SyncIfMoved();
    Transform& tf = transform();
    Vector3 start = tf.position();
    if (!start.isFinite()) {
        Log::WarnOnce("cc-nan:" + gameObject().name,
                      "CharacterController on \"" + gameObject().name +
                          "\": refused to move from a non-finite position");
        return CollisionFlags::None;
    }
    auto* capsule = static_cast<btConvexShape*>(rec->shape.get());
    btCollisionObject* self = rec->object3d.get();
    // Capsule centre relative to the object's position.
    Vector3 toCenter = FromBt(self->getWorldTransform().getOrigin()) - start;
    // Bullet's half height leaves out the caps, so the cap centres lie this far above and below
    // the capsule centre: 0.5 for a height of 2 and a radius of 0.5.
    float halfSegment = static_cast<btCapsuleShape*>(rec->shape.get())->getHalfHeight();
    // At least a millimetre, so a sweep looks past its own length even when skinWidth is zero or
    // negative.
    float skin = std::max(0.001f, skinWidth);
    // Compared with the Y part of a unit normal: a limit of 45 degrees gives about 0.707, and a
    // surface whose normal.y is at least that is walkable.
    float cosSlope = std::cos(Mathf::Clamp(slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);
    const Vector3 up = Vector3::up();

    auto placeAt = [&](Vector3 c) {
        self->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(c)));
    };
    // Sweeps the capsule from `c` along `dir` for `len` metres plus the skin: anything
    // within the skin counts as touched. `travel` is how far the capsule may go and still
    // keep the skin free.
    struct Hit {
        bool hit = false;
        float travel = 0;
        Vector3 normal, point;
    };
    auto sweep = [&](Vector3 c, Vector3 dir, float len) {
        Hit h;
        h.travel = len;
        float reach = len + skin;
        CapsuleSweep cb;
        cb.self = &gameObject();
        cb.layerMask = collisionMask;
        btTransform from(btQuaternion::getIdentity(), ToBt(c));
        btTransform to(btQuaternion::getIdentity(), ToBt(c + dir * reach));
        w.queries.convexSweepTest(capsule, from, to, cb);
        if (cb.hitObject) {
            h.hit = true;
            // With len 1 and skin 0.08 the reach is 1.08; a hit at fraction 0.5 lies 0.54 away, so
            // travel is 0.46. A surface already inside the skin would give a negative value, which
            // the clamp turns into no movement.
            h.travel = Mathf::Clamp(cb.m_closestHitFraction * reach - skin, 0.0f, len);
            h.normal = FromBt(cb.normal);
            h.point = FromBt(cb.point);
        }
        return h;
    };

    Vector3 c = start + toCenter;
    // Out of anything the capsule was pushed or placed into.
    for (int i = 0; i < 4; ++i) {
        placeAt(c);
        Penetrations pen;
        pen.self = self;
        pen.owner = &gameObject();
        pen.layerMask = collisionMask;
        w.queries.contactTest(self, pen);
        if (pen.push.length2() < 1e-8f) break;
        // The extra one percent clears the surface instead of just touching it. One push can lead
        // into another collider, hence the repeated test, which stops after four rounds.
        c = c + FromBt(pen.push) * 1.01f;
    }
    const Vector3 resolved = c;

    Vector3 horizontal{displacement.x, 0, displacement.z};
    float vertical = displacement.y;
    CollisionFlags flags = CollisionFlags::None;
    // A contact at or under the lower cap's centre counts as below, one at or over the upper cap's
    // centre as above, both with a millimetre of tolerance. What lies between is a side hit.
    auto below = [&](Vector3 at, Vector3 point) { return point.y <= at.y - halfSegment + 1e-3f; };
    auto above = [&](Vector3 at, Vector3 point) { return point.y >= at.y + halfSegment - 1e-3f; };

    // Starts from resolved and clears its outputs, so a second try carries nothing over from the
    // first.
    auto attempt = [&](float stepUp, Vector3& pos, CollisionFlags& f, bool& steepLanding) {
        pos = resolved;
        f = CollisionFlags::None;
        steepLanding = false;
        // 1. Up: the step offset, plus any upward part of the move.
        float rise = stepUp + std::max(vertical, 0.0f);
        // The height really gained, which a low ceiling can make smaller than rise. The down phase
        // uses it so that it takes back no more than was climbed.
        float risen = 0;
        if (rise > 0) {
            Hit h = sweep(pos, up, rise);
            risen = h.travel;
            pos = pos + up * risen;
            // A ceiling that merely cuts the step short is not reported, because the caller asked
            // for no upward move.
            if (h.hit && vertical > 0) f = f | CollisionFlags::Above;
        }
        // 2. Across, sliding along what is hit.
        Vector3 remaining = horizontal;
        // Each pass spends part of the remaining path and turns the rest along the surface hit;
        // the limit of five ends the slide between surfaces that keep deflecting it.
        for (int it = 0; it < 5 && remaining.sqrMagnitude() > 1e-10f; ++it) {
            float len = remaining.magnitude();
            Vector3 dir = remaining / len;
            Hit h = sweep(pos, dir, len);
            pos = pos + dir * h.travel;
            if (!h.hit) break;
            if (below(pos, h.point))
                f = f | CollisionFlags::Below;
            else if (above(pos, h.point))
                f = f | CollisionFlags::Above;
            else
                f = f | CollisionFlags::Sides;
            Vector3 left = dir * (len - h.travel);
            Vector3 n = h.normal;
            Vector3 next;
            if (n.y >= cosSlope) {
                next = left - n * Vector3::Dot(left, n);  // walkable: along the slope
            } else {
                // Flattening the normal makes a steep slope act like an upright wall, so the slide
                // stays horizontal. If no horizontal direction is left, the rest of the move is
                // dropped.
                Vector3 nh = Vector3(n.x, 0, n.z).normalized();
                next = nh.sqrMagnitude() > 0 ? left - nh * Vector3::Dot(left, nh) : Vector3{};
                next.y = 0;  // a wall or a steep slope is not climbed
            }
            if (Vector3::Dot(next, horizontal) <= 0) break;  // pushed back: stuck in a corner
            remaining = next;
        }
        // 3. Down: undo the step and apply the downward part of the move.
        float drop = risen - std::min(risen, std::max(vertical, 0.0f)) + std::max(-vertical, 0.0f);
        // With a step of 0.3 and a vertical move of 0.1, a free rise of 0.4 is followed by a drop
        // of 0.3, keeping the 0.1. With a vertical move of -0.2, the rise is 0.3 and the drop 0.5.
        if (drop > 0) {
            Hit h = sweep(pos, -up, drop);
            pos = pos - up * h.travel;
            if (h.hit) {
                f = f | CollisionFlags::Below;
                if (h.normal.y < cosSlope) steepLanding = true;
            }
        }
    };

    Vector3 end;
    bool steep = false;
    // A purely vertical move gets no step, so the capsule is not lifted and lowered for nothing.
    float step = horizontal.sqrMagnitude() > 1e-12f ? std::max(0.0f, stepOffset) : 0.0f;
    attempt(step, end, flags, steep);
    if (steep && step > 0) {
        // Stepping up landed on a slope too steep to stand on: move without the step.
        attempt(0, end, flags, steep);
    }
    const Vector3 origin = start + toCenter;
    // A tiny move is cancelled, but not when the capsule was pushed out of an overlap: going back
    // to origin would put it inside the collider again.
    if ((end - origin).magnitude() < minMoveDistance && resolved == origin) end = origin;
    placeAt(end);
    // The pose was set directly, so the broadphase box has to follow for later queries to find the
    // capsule at its new place.
    if (self->getBroadphaseHandle()) w.queries.updateSingleAabb(self);
    if (!(end == origin)) {
        tf.SetPosition(end - toCenter);
        rec->Placed();  // placed above; colliders below it are still to be synced
    }
    float dt = Engine::Current().time().deltaTime;
    // Measured from the distance really covered, including any push out of an overlap, not from
    // the requested displacement.
    velocity_ = dt > 0 ? (end - origin) / dt : Vector3{};
    collisionFlags_ = flags;
    return flags;
}

bool CharacterController::SimpleMove(Vector3 speed) {
    if (!speed.isFinite()) {
        Log::Warn("CharacterController on \"" + gameObject().name + "\": refused non-finite speed");
        return isGrounded();
    }
    float dt = Engine::Current().time().deltaTime;
    auto* world = Engine::Current().FindService<PhysicsWorld>();
    float g = world ? world->gravity().y : -9.81f;
    // The fall restarts on the ground, but this frame's gravity is still added. At 0.02 s and
    // -9.81 that gives about -0.196 m/s, a drop of 4 mm, whose downward sweep meets the floor
    // again and sets Below.
    if (isGrounded()) fallSpeed_ = 0;
    fallSpeed_ += g * dt;
    Move(Vector3(speed.x, fallSpeed_, speed.z) * dt);
    return isGrounded();
}

}  // namespace drav
