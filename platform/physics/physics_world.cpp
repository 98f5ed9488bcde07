/*
 * Mirrors the scene's colliders and rigid bodies in Bullet, answers queries on that mirror and
 * reports trigger enters and exits. Components and records are joined by slot numbers; new, edited
 * and moved colliders wait in lists until Sync places or rebuilds them. Step works in a fixed
 * order: sync colliders, copy poses into bodies, simulate, write poses back, sync what moved, then
 * compare trigger pairs. Solid colliders under a Rigidbody are gathered in one compound shape for
 * the simulation but keep their own collision object for queries. Trigger handlers run at the end
 * because they may add, hide or remove objects.
 */
#include "platform/physics/physics_world.h"

#include "platform/log/log.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/exact_rays.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace drav {

// ---------------------------------------------------------------------------------------
// Transform helpers

void WorldPose(const Transform& t, Pose& pose, Vector3& scale) {
    // Collects the chain from the object up, so that the loop below can compose it from the root
    // down, the order in which a parent's rotation and scale reach its children.
    const Transform* chain[64];
    int n = 0;
    for (const Transform* p = &t; p && n < 64; p = p->parent()) chain[n++] = p;
    Vector3 pos, s = Vector3::one();
    Quaternion rot;
    for (int i = n - 1; i >= 0; --i) {
        const Transform* c = chain[i];
        // The local offset is first scaled, then turned by what lies above. Under an unrotated
        // parent at (10, 0, 0) with scale 2, a child at local (1, 0, 0) lands at (12, 0, 0).
        pos = pos + rot * Vector3::Scale(s, c->localPosition());
        rot = rot * c->localRotation();
        s = Vector3::Scale(s, c->localScale());
    }
    // Rounding makes a product of rotations drift from unit length, while the matrix built from it
    // has to stay a pure rotation.
    pose = {pos, rot.normalized()};
    scale = s;
}

bool ChangedSince(const Transform& t, std::uint64_t since) {
    // The parents count too, since moving one moves this object. The comparison is strict because
    // WriteBackBodies stores the current stamp right after its own write, which must not look like
    // a change made by hand.
    for (const Transform* p = &t; p; p = p->parent())
        if (p->lastChange() > since) return true;
    return false;
}

bool DestroyPending(const GameObject& obj) {
    // A destroy request on a parent counts for its whole subtree, so queries and trigger events
    // drop the children even though they carry no request of their own.
    for (const Transform* p = &obj.transform(); p; p = p->parent())
        if (p->gameObject().destroyRequested()) return true;
    return false;
}

bool IsWithin(const GameObject& obj, const GameObject& root) {
    // The root counts as being within itself.
    for (const Transform* p = &obj.transform(); p; p = p->parent())
        if (&p->gameObject() == &root) return true;
    return false;
}

static btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }

// ---------------------------------------------------------------------------------------
// World

void ColliderRecord::TransformChanged() {
    // The flag keeps a collider in the list once, however often its object moves before the next
    // sync.
    if (moved) return;
    moved = true;
    world->movedColliders.push_back(slot);
}

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o) {
    // With this off, Bullet refreshes the bounds of active objects instead of recomputing them for
    // every object at each step.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(ToBt(owner.gravity_));
}

PhysicsWorld::Impl::~Impl() {
    // The Bullet worlds hold plain pointers to objects the records own, so these are taken out
    // before the records free them. A body without a broadphase handle is not in the world, as
    // with a kinematic one kept for triggers.
    for (auto& b : bodies)
        if (b && b->body && b->body->getBroadphaseHandle()) world.removeRigidBody(b->body.get());
    for (auto& r : colliders)
        if (r && r->object3d) queries.removeCollisionObject(r->object3d.get());
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>(*this)) {
    // The hook captures this, which is why the destructor takes it off before anything else.
    hook_ = engine_.AddHook(FramePhase::Physics, [this] { Step(engine_.time().deltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
    engine_.RemoveHook(hook_);
    // Components that outlive the world (engine shutdown order) must not reach back.
    for (auto& r : impl_->colliders)
        if (r && r->collider) r->collider->slot_ = -1;
    for (auto& b : impl_->bodies)
        if (b && b->rigidbody) b->rigidbody->slot_ = -1;
}

void PhysicsWorld::SetGravity(Vector3 g) {
    if (!g.isFinite()) {
        Log::Warn("Physics: refused non-finite gravity");
        return;
    }
    gravity_ = g;
    impl_->world.setGravity(ToBt(g));
    for (auto& b : impl_->bodies)
        if (b && b->body && b->gravity) {
            // A sleeping body is not simulated and would stay where it came to rest, so the body
            // is woken along with getting the new value.
            b->body->setGravity(ToBt(g));
            b->body->activate(true);
        }
}

int PhysicsWorld::colliderCount() const { return impl_->liveColliders; }
int PhysicsWorld::bodyCount() const { return impl_->liveBodies; }
int PhysicsWorld::triggerPairCount() const { return static_cast<int>(impl_->pairs.size()); }

void PhysicsWorld::Add(Collider& c) { impl_->AddCollider(c); }
void PhysicsWorld::Remove(Collider& c) { impl_->RemoveCollider(c); }
void PhysicsWorld::Add(Rigidbody& b) { impl_->AddBody(b); }
void PhysicsWorld::Remove(Rigidbody& b) { impl_->RemoveBody(b); }

void PhysicsWorld::ShapeEdited(Collider& c) {
    // Queued by slot number, not by pointer: the collider may be gone by the time the list is
    // worked through.
    if (c.slot_ >= 0) impl_->edited.push_back(c.slot_);
}

void PhysicsWorld::ShapeChanged(Collider& c) {
    // Unlike ShapeEdited this syncs at once, so a query made right after a mesh was replaced meets
    // the new triangles.
    if (ColliderRecord* r = impl_->Record(c)) impl_->Sync(*r, true);
}

void PhysicsWorld::GetBounds(const Collider& c, Vector3& min, Vector3& max) const {
    const ColliderRecord* r = impl_->Record(c);
    // A collider without a usable shape has no box of its own; both corners become the object's
    // position, a box of zero size.
    if (!r || !r->object3d) {
        min = max = c.transform().position();
        return;
    }
    btVector3 a, b;
    r->shape->getAabb(r->object3d->getWorldTransform(), a, b);
    min = FromBt(a);
    max = FromBt(b);
}

// Compares every collider with its object and fields, queued or not, so it costs a visit to each;
// the step works from the lists instead.
void PhysicsWorld::SyncTransforms() { impl_->SyncAll(true); }

void PhysicsWorld::Step(float dt) {
    Impl& w = *impl_;
    w.reportShapes = true;
    for (int slot : w.fresh)  // still without a shape after their first frame
        if (ColliderRecord* r = w.colliders[static_cast<std::size_t>(slot)].get(); r && !r->shape)
            w.BuildShape(*r);
    // Only what changed is visited: new colliders, edited ones, moved ones.
    w.SyncFresh();
    // Edits come before moves, so a collider that was both edited and moved is rebuilt and placed
    // in one go, and SyncMoved then finds nothing left to do for it.
    w.SyncEdited();
    w.SyncMoved();
    w.reportShapes = false;
    w.fresh.clear();
    w.colliderTree.Tidy();
    // Written as a negation so that a NaN frame time stops here too.
    if (!(dt > 0)) return;  // paused: nothing moves, no trigger events
    w.PrepareBodies();
    if (w.liveBodies > 0) {
        // Bullet runs whole fixed steps and carries the rest over. A frame of 0.05 s with a fixed
        // step of 0.02 s runs two steps, if the limit allows two, and leaves 0.01 s for the next
        // frame.
        w.world.stepSimulation(dt, settings_.maxSubSteps, settings_.fixedTimeStep);
        w.WriteBackBodies();
        // The bodies have just moved their objects. The colliders must follow before
        // UpdateTriggers, or triggers would be tested against the places from before the
        // simulation.
        w.SyncAll(false);
    }
    w.UpdateTriggers();
}

// ---------------------------------------------------------------------------------------
// Colliders

void PhysicsWorld::Impl::AddCollider(Collider& c) {
    if (c.slot_ >= 0) return;
    const int slot = TakeSlot(colliders, freeColliders);
    auto rec = std::make_unique<ColliderRecord>();
    rec->world = this;
    rec->slot = slot;
    rec->Watch(c.transform());
    rec->collider = &c;
    rec->object = &c.gameObject();
    rec->isCharacter = dynamic_cast<CharacterController*>(&c) != nullptr;
    // Place reads this flag and leaves out the object's rotation, so the capsule stays vertical.
    rec->upright = rec->isCharacter;
    rec->isTriggerBuilt = c.isTrigger;
    if (c.isTrigger) triggerSlots.insert(slot);
    colliders[static_cast<std::size_t>(slot)] = std::move(rec);
    c.slot_ = slot;
    ++liveColliders;
    ColliderRecord& r = *colliders[static_cast<std::size_t>(slot)];
    r.body = FindBody(c);
    r.desc = c.Describe();
    Pose p;
    WorldPose(r.object->transform(), p, r.scale);
    // The shape has to exist before the compound is rebuilt, because RebuildCompound passes over
    // records without one.
    BuildShape(r);
    if (r.body >= 0) RebuildCompound(*bodies[static_cast<std::size_t>(r.body)]);
    fresh.push_back(slot);
}

void PhysicsWorld::Impl::SyncFresh() {
    std::vector<int> list;
    list.swap(fresh);
    for (int slot : list)
        if (ColliderRecord* r = colliders[static_cast<std::size_t>(slot)].get()) Sync(*r, true);
    // The list is put back, because a new collider is to be read again by each call until Step
    // clears it. That catches fields filled in straight after the component was added.
    fresh.swap(list);
}

void PhysicsWorld::Impl::RemoveCollider(Collider& c) {
    ColliderRecord* r = Record(c);
    if (!r) return;
    int slot = c.slot_;
    int body = r->body;
    if (r->object3d) queries.removeCollisionObject(r->object3d.get());
    // The shape may sit in a body's compound: take it out before it is freed.
    if (body >= 0 && bodies[static_cast<std::size_t>(body)]) {
        BodyRecord& b = *bodies[static_cast<std::size_t>(body)];
        std::erase(b.children, slot);
        // The compound still points at this shape, so the record is kept alive until
        // RebuildCompound has let go of it. Its place in the list must be empty by then, or the
        // rebuild would gather the collider again.
        auto keep = std::move(colliders[static_cast<std::size_t>(slot)]);
        c.slot_ = -1;
        RebuildCompound(b);
        keep.reset();
    } else {
        colliders[static_cast<std::size_t>(slot)].reset();
        c.slot_ = -1;
    }
    freeColliders.push_back(slot);
    c.editQueued_ = false;  // read afresh if it joins again
    triggerSlots.erase(slot);
    --liveColliders;
    // Comes last because it may run trigger handlers, and those may add or remove colliders in
    // turn. By now neither the record list nor the compound holds this collider.
    EndPairsOf(c);
}

int PhysicsWorld::Impl::FindBody(const Collider& c) const {
    // Triggers and character controllers stay out of compounds, even when attachedRigidbody names
    // a body for them.
    if (c.isTrigger || dynamic_cast<const CharacterController*>(&c)) return -1;
    Rigidbody* rb = c.attachedRigidbody();
    // The nearest Rigidbody decides, even when it has no slot in this world: the search does not
    // go on to a body further up, and the collider counts as static.
    if (!rb || rb->slot_ < 0) return -1;
    return rb->slot_;
}

void PhysicsWorld::Impl::BuildShape(ColliderRecord& r) {
    // The old place is remembered because the new pose may turn out to be non-finite. The rebuilt
    // collider then goes back to where it was instead of vanishing.
    btTransform previous = btTransform::getIdentity();
    bool wasPlaced = r.placed;
    if (r.object3d) {
        previous = r.object3d->getWorldTransform();
        queries.removeCollisionObject(r.object3d.get());
        r.object3d.reset();
    }
    r.placed = false;
    r.shape.reset();
    // Sizes use the scale without its sign, as a box or sphere has no negative extent. The offset
    // below keeps the sign, so a mirrored object has its shape on the mirrored side.
    Vector3 s{std::fabs(r.scale.x), std::fabs(r.scale.y), std::fabs(r.scale.z)};
    const ShapeDesc& d = r.desc;
    Vector3 offset = Vector3::Scale(r.scale, d.center);
    auto positive = [](float v) { return std::isfinite(v) && v > 0; };
    switch (d.kind) {
        case ShapeDesc::Kind::None:
            break;
        case ShapeDesc::Kind::Box: {
            Vector3 half = Vector3::Scale(s, d.size) * 0.5f;
            // The break leaves r.shape null, which is how a zero, negative or non-finite size is
            // turned down; the code after the switch then creates no collision object.
            if (!positive(half.x) || !positive(half.y) || !positive(half.z)) break;
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // The margin shrinks with the box so that it cannot swallow a thin one. Half extents
            // of 1 give min(0.04, 0.1) = 0.04; a plate with a half thickness of 0.05 gets 0.005.
            box->setMargin(std::min(0.04f, 0.1f * std::min({half.x, half.y, half.z})));
            r.shape = std::move(box);
            break;
        }
        case ShapeDesc::Kind::Sphere: {
            // A sphere cannot be stretched, so the largest axis wins: radius 0.5 under scale (1,
            // 2, 3) becomes 1.5.
            float radius = d.radius * std::max({s.x, s.y, s.z});
            if (!positive(radius)) break;
            r.shape = std::make_unique<btSphereShape>(radius);
            break;
        }
        case ShapeDesc::Kind::Capsule: {
            int axis = std::clamp(d.direction, 0, 2);
            float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
            float across = axis == 0   ? std::max(s.y, s.z)
                           : axis == 1 ? std::max(s.x, s.z)
                                       : std::max(s.x, s.y);
            float radius = d.radius * across;
            float height = d.height * along;
            if (!positive(radius) || !std::isfinite(height)) break;
            // Bullet's capsule height leaves out the caps. Height 2 with radius 0.5 gives a
            // cylinder of 1; a height below twice the radius gives 0, which is a plain sphere.
            float cylinder = std::max(0.0f, height - 2 * radius);
            if (axis == 0)
                r.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            else if (axis == 1)
                r.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
            else
                r.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            break;
        }
        case ShapeDesc::Kind::Mesh: {
            if (!d.vertices || d.vertices->size() < 3) break;
            if (!r.meshShape || r.mesh == nullptr || r.desc.revision != d.revision ||
                !r.meshShape) {
                // The triangle copy and its search tree are built in unscaled local space and
                // kept, so a change of scale needs just a new wrapper below. Sync resets meshShape
                // when the revision changes, which leads here again.
                r.mesh = std::make_unique<btTriangleMesh>(true, false);
                const auto& v = *d.vertices;
                for (std::size_t i = 0; i + 2 < v.size(); i += 3)
                    r.mesh->addTriangle(ToBt(v[i]), ToBt(v[i + 1]), ToBt(v[i + 2]), false);
                r.meshShape = std::make_unique<btBvhTriangleMeshShape>(r.mesh.get(), true, true);
            }
            // The wrapper refers to meshShape and does not own it, so meshShape has to live on in
            // the record for as long as the wrapper is used.
            r.shape =
                std::make_unique<btScaledBvhTriangleMeshShape>(r.meshShape.get(), ToBt(r.scale));
            break;
        }
        case ShapeDesc::Kind::Terrain: {
            if (!d.heights || d.samplesX < 2 || d.samplesZ < 2 || !positive(d.spacing)) break;
            const auto& h = *d.heights;
            auto [lo, hi] = std::minmax_element(h.begin(), h.end());
            float minH = *lo, maxH = *hi;
            // Bullet reads the heights in place and makes no copy, so the vector behind d.heights
            // has to stay alive and must not reallocate while this shape exists.
            auto field = std::make_unique<btHeightfieldTerrainShape>(
                d.samplesX, d.samplesZ, h.data(), minH, maxH, 1, false);
            // Bullet lays the samples one unit apart, so the spacing goes into the X and Z scale;
            // the heights take the object's Y scale alone.
            field->setLocalScaling(
                btVector3(d.spacing * r.scale.x, r.scale.y, d.spacing * r.scale.z));
            // Bullet centres the field on its bounds; sample (0, 0) sits at the object.
            offset = offset + Vector3::Scale(r.scale, Vector3((d.samplesX - 1) * d.spacing * 0.5f,
                                                              (minH + maxH) * 0.5f,
                                                              (d.samplesZ - 1) * d.spacing * 0.5f));
            // At scale 1, five samples 2 apart span 8, so the shift is 4 along that axis; heights
            // from 0 to 10 shift the field up by 5.
            r.shape = std::move(field);
            break;
        }
    }
    r.offset = btTransform(btQuaternion::getIdentity(), ToBt(offset));
    if (!r.shape) {
        // Fields are often filled in right after AddComponent: only the step complains.
        if (!reportShapes) return;
        Log::WarnOnce(
            "physics-shape:" + r.object->name,
            "Physics: collider on \"" + r.object->name + "\" has no usable shape; it is left out");
        return;
    }
    r.object3d = std::make_unique<btCollisionObject>();
    r.object3d->setCollisionShape(r.shape.get());
    // Queries get from a Bullet object back to its record through this pointer. The record sits
    // behind a unique_ptr, so growth of the collider list does not move it.
    r.object3d->setUserPointer(&r);
    // Place normally overwrites this transform; it stays in force when the object's current pose
    // is non-finite.
    r.object3d->setWorldTransform(previous);
    r.placed = wasPlaced;
    Place(r);
}

void PhysicsWorld::Impl::Reinsert(ColliderRecord& r) {
    if (!r.object3d || !r.placed) return;  // never placed at a finite pose: left out
    // Bullet takes the filter group and mask when an object is added, so changing them means
    // removing it and adding it again.
    if (r.object3d->getBroadphaseHandle()) queries.removeCollisionObject(r.object3d.get());
    // A collider that belongs to a body is not solid by itself: the body's compound stands for it
    // in the simulation, and a second solid copy would collide with the body it is part of.
    bool solid = !r.collider->isTrigger && r.body < 0;
    r.group = kQueryable | (solid ? kSolid : 0);
    r.mask = solid ? kDynamic : 0;
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (r.isCharacter) flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    if (r.collider->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r.object3d->setCollisionFlags(flags);
    // The object does not move on its own, so it need not count as active; Place refreshes its
    // bounds whenever it gets a new pose.
    r.object3d->forceActivationState(ISLAND_SLEEPING);
    queries.addCollisionObject(r.object3d.get(), r.group, r.mask);
}

void PhysicsWorld::Impl::Place(ColliderRecord& r) {
    Pose p;
    Vector3 scale;
    WorldPose(r.object->transform(), p, scale);
    Place(r, p);
}

void PhysicsWorld::Impl::Place(ColliderRecord& r, const Pose& p) {
    r.Placed();
    if (!r.object3d) return;
    if (!p.position.isFinite() || !std::isfinite(p.rotation.w) || !std::isfinite(p.rotation.x) ||
        !std::isfinite(p.rotation.y) || !std::isfinite(p.rotation.z)) {
        Log::WarnOnce("physics-nan:" + r.object->name,
                      "Physics: \"" + r.object->name +
                          "\" has a non-finite pose; its collider keeps its last place");
        // After a rebuild the new object is not in the tree yet, so it is inserted at the
        // transform BuildShape carried over. Reinsert turns it down if the collider was not placed
        // at a finite pose before.
        if (!r.object3d->getBroadphaseHandle()) Reinsert(r);
        return;
    }
    btTransform t;
    r.placed = true;
    if (r.upright) {
        // The rotation still swings the centre round the object, but the capsule's axis stays
        // vertical. With centre (0, 1, 0) and a quarter turn about Z, the capsule stands upright
        // at (-1, 0, 0) from the object.
        t = btTransform(btQuaternion::getIdentity(),
                        ToBt(p.position + p.rotation * FromBt(r.offset.getOrigin())));
    } else {
        t = ToBt(p) * r.offset;
    }
    r.object3d->setWorldTransform(t);
    // An object already in the tree needs new bounds and nothing more; a fresh one still has to be
    // inserted with its group and mask.
    if (r.object3d->getBroadphaseHandle())
        queries.updateSingleAabb(r.object3d.get());
    else
        Reinsert(r);
}

// Brings one record up to date by the cheapest way that will do: a new pose through Place, a new
// group through Reinsert, or a full BuildShape when the scale, the description or the body
// changed. Pass checkShape as false when just the transform can have changed, which saves the
// Describe call.
void PhysicsWorld::Impl::Sync(ColliderRecord& r, bool checkShape) {
    // Only what changed costs: the pose when a transform on the way to the root moved,
    // the shape when the collider's fields differ from what it was built from.
    bool moved = !r.placed || r.moved;
    bool rebuild = false;
    Vector3 scale = r.scale;
    Pose pose;
    if (moved) {
        WorldPose(r.object->transform(), pose, scale);
        // The scale is baked into the shape, so a new one means a rebuild. A NaN never compares
        // equal and would cause a rebuild at each sync, hence the finite test.
        rebuild = !(scale == r.scale) && scale.isFinite();
    }
    if (checkShape) {
        ShapeDesc d = r.collider->Describe();
        if (!(d == r.desc)) {
            // Dropping the unscaled mesh makes BuildShape copy the triangles again. An edit that
            // leaves the geometry alone keeps the revision, and with it the costly search tree.
            if (d.revision != r.desc.revision) r.meshShape.reset();
            r.desc = d;
            rebuild = true;
        }
    }
    if (r.collider->isTrigger != r.isTriggerBuilt ||
        (moved && (r.parentsSeen != Transform::parentChanges() || r.bodiesSeen != bodyChanges))) {
        // The search for the body walks up the parents, so it is made just when its answer may
        // differ. Both counters cover the whole scene or world: a change elsewhere causes one
        // needless search, and noting the values here keeps it from being repeated.
        r.parentsSeen = Transform::parentChanges();
        r.bodiesSeen = bodyChanges;
        if (FindBody(*r.collider) != r.body) {
            Attach(r);
            // Same body, different solidity: a static wall turned into a trigger has body -1
            // before and after, so FindBody shows no difference, yet its group and mask must
            // change.
            rebuild = true;
        } else if (r.object3d &&
                   ((r.group & kSolid) != 0) != (!r.collider->isTrigger && r.body < 0)) {
            Reinsert(r);
        }
    }
    if (r.isTriggerBuilt != r.collider->isTrigger) {
        if (r.collider->isTrigger)
            triggerSlots.insert(r.slot);
        else
            triggerSlots.erase(r.slot);
    }
    r.isTriggerBuilt = r.collider->isTrigger;
    if (rebuild) {
        r.scale = scale;
        BuildShape(r);
        // The compound holds a pointer to the shape BuildShape has just replaced, so it has to be
        // filled anew before the next simulation step.
        if (r.body >= 0) RebuildCompound(*bodies[static_cast<std::size_t>(r.body)]);
    } else if (moved) {
        Place(r, pose);
    }  // unmoved: its watch is armed already
}

void PhysicsWorld::Impl::Attach(ColliderRecord& r) {
    int slot = r.collider->slot_;
    if (r.body >= 0 && bodies[static_cast<std::size_t>(r.body)]) {
        BodyRecord& old = *bodies[static_cast<std::size_t>(r.body)];
        std::erase(old.children, slot);
        // Cleared before the old body is rebuilt, because RebuildCompound gathers its children by
        // this number and would take the collider back in.
        r.body = -1;
        RebuildCompound(old);
    }
    r.body = FindBody(*r.collider);
    // Joining a body takes the collider out of the kSolid group and leaving one puts it back,
    // which Reinsert works out from r.body set just above.
    Reinsert(r);
    if (r.body >= 0) RebuildCompound(*bodies[static_cast<std::size_t>(r.body)]);
}

void PhysicsWorld::Impl::SyncAll(bool checkShapes) {
    if (!checkShapes) {
        SyncMoved();
        return;
    }
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        ColliderRecord* r = colliders[i].get();
        if (!r) continue;
        Sync(*r, checkShapes);
    }
    // Safe to empty without looking, since the full pass included the queued colliders.
    movedColliders.clear();  // every one was synced above
}

void PhysicsWorld::Impl::SyncEdited() {
    std::vector<int> list;
    // Swapped out first, so that an edit made while the list is worked through goes into a new
    // list instead of changing the one being read.
    list.swap(edited);
    for (int slot : list)
        if (ColliderRecord* r = colliders[static_cast<std::size_t>(slot)].get();
            r && r->collider->editQueued_) {
            // Cleared before the sync, so a later write queues the collider again. RemoveCollider
            // clears it as well, so a slot in this list that was freed, or taken by an unedited
            // collider, is passed over.
            r->collider->editQueued_ = false;
            Sync(*r, true);
        }
}

void PhysicsWorld::Impl::SyncMoved() {
    std::vector<int> list;
    list.swap(movedColliders);
    // A slot freed and taken again since its move is simply synced once more.
    for (int slot : list)
        if (ColliderRecord* r = colliders[static_cast<std::size_t>(slot)].get(); r && r->moved)
            Sync(*r, false);
    list.clear();
    if (movedColliders.empty()) movedColliders.swap(list);  // keep the capacity
}

// ---------------------------------------------------------------------------------------
// Rigid bodies

Pose PhysicsWorld::Impl::BodyFrame(const BodyRecord& b) const {
    Pose p;
    Vector3 scale;
    WorldPose(b.object->transform(), p, scale);
    // Bullet places a body by its centre of mass, not by the object's origin. With the centre at
    // (0, 1, 0) and an unrotated object at height 3, the body sits at height 4.
    p.position = p.position + p.rotation * b.centerOfMass;
    return p;
}

void PhysicsWorld::Impl::AddBody(Rigidbody& rb) {
    if (rb.slot_ >= 0) return;
    const int slot = TakeSlot(bodies, freeBodies);
    auto rec = std::make_unique<BodyRecord>();
    rec->rigidbody = &rb;
    rec->object = &rb.gameObject();
    rec->compound = std::make_unique<btCompoundShape>(true, 0);
    // Used while the body has no colliders: the body still falls and moves, but touches nothing.
    rec->empty = std::make_unique<btEmptyShape>();
    rec->kinematic = rb.isKinematic;
    rec->mass = rb.mass;
    rec->gravity = rb.useGravity;
    // Bullet takes mass 0 to mean a body that forces do not move, which suits a kinematic one. The
    // floor keeps a dynamic body dynamic even if its mass is set to 0.
    btRigidBody::btRigidBodyConstructionInfo info(rb.isKinematic ? 0 : std::max(rb.mass, 1e-4f),
                                                  nullptr, rec->empty.get());
    rec->body = std::make_unique<btRigidBody>(info);
    bodies[static_cast<std::size_t>(slot)] = std::move(rec);
    rb.slot_ = slot;
    ++liveBodies;
    // Has colliders look for their body again the next time they move, through the bodiesSeen test
    // in Sync.
    ++bodyChanges;
    BodyRecord& b = *bodies[static_cast<std::size_t>(slot)];
    // Colliders below the body (up to another body) join its compound.
    std::vector<Collider*> found;
    // Walks the whole subtree with a stack of its own, including what lies below other bodies; the
    // FindBody test further down then keeps the colliders for which this body is the nearest.
    std::vector<Transform*> stack{&b.object->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        for (Collider* c : t->gameObject().GetComponents<Collider>())
            if (c->slot_ >= 0) found.push_back(c);
        for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
    }
    for (Collider* c : found) {
        ColliderRecord& r = *Record(*c);
        if (FindBody(*c) == slot) {
            if (r.body >= 0 && r.body != slot)
                std::erase(bodies[static_cast<std::size_t>(r.body)]->children, c->slot_);
            // The body that lost this collider is not rebuilt here. Its child list no longer
            // matches what its compound was built from, so RefreshBody rebuilds it before the next
            // simulation.
            r.body = slot;
            Reinsert(r);
        }
    }
    RebuildCompound(b);
    // RemoveBody stored the last velocity in the component, so a body that leaves and joins again
    // goes on at the speed it had.
    b.body->setLinearVelocity(ToBt(rb.velocity_));
    AddToWorld(b);
    rb.SetVelocity(rb.velocity_);
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody& rb) {
    if (rb.slot_ < 0) return;
    int slot = rb.slot_;
    BodyRecord& b = *bodies[static_cast<std::size_t>(slot)];
    rb.velocity_ = FromBt(b.body->getLinearVelocity());
    if (b.body->getBroadphaseHandle()) world.removeRigidBody(b.body.get());
    // Copied because the reset on the next line destroys the record that b refers to.
    std::vector<int> children = b.children;
    bodies[static_cast<std::size_t>(slot)].reset();
    rb.slot_ = -1;
    freeBodies.push_back(slot);
    --liveBodies;
    ++bodyChanges;
    for (int c : children) {
        ColliderRecord* r = colliders[static_cast<std::size_t>(c)].get();
        if (!r) continue;
        // The slot was given up above, so FindBody cannot name the removed body again. The
        // collider either becomes static and solid by itself or passes to another body.
        r->body = FindBody(*r->collider);
        Reinsert(*r);
        if (r->body >= 0) {
            BodyRecord& other = *bodies[static_cast<std::size_t>(r->body)];
            other.children.push_back(c);
            RebuildCompound(other);
        }
    }
}

// Builds the body's shape, centre of mass and mass settings afresh from the collider records and
// the Rigidbody's fields. Afterwards children[i], built[i] and child i of the compound describe
// the same collider, a match that RefreshBody and FollowChildren depend on.
void PhysicsWorld::Impl::RebuildCompound(BodyRecord& b) {
    int self = b.rigidbody->slot_;
    // Gather the children afresh: every solid collider whose body is this one.
    b.children.clear();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        ColliderRecord* r = colliders[i].get();
        if (r && r->body == self && r->shape) b.children.push_back(static_cast<int>(i));
    }
    Pose frame;
    Vector3 scale;
    WorldPose(b.object->transform(), frame, scale);
    // Centre of mass: children weighted by the volume of their bounds.
    Vector3 com;
    float total = 0;
    btTransform inv = ToBt(frame).inverse();
    std::vector<btTransform> local;
    for (int c : b.children) {
        ColliderRecord& r = *colliders[static_cast<std::size_t>(c)];
        btTransform rel = inv * r.object3d->getWorldTransform();
        local.push_back(rel);
        btVector3 lo, hi;
        r.shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 e = hi - lo;
        // The floor keeps the total above zero even for a flat shape. Volumes 1 and 3 with their
        // origins at x = 0 and x = 4 put the centre at (0 * 1 + 4 * 3) / 4 = 3.
        float v = std::max(1e-6f, e.x() * e.y() * e.z());
        com = com + FromBt(rel.getOrigin()) * v;
        total += v;
    }
    b.centerOfMass = total > 0 ? com / total : Vector3{};
    while (b.compound->getNumChildShapes() > 0)
        b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    b.built.clear();
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        ColliderRecord& r = *colliders[static_cast<std::size_t>(b.children[i])];
        btTransform t = local[i];
        // Bullet turns a body about its own origin, so the children are shifted to make that
        // origin the centre of mass.
        t.setOrigin(t.getOrigin() - ToBt(b.centerOfMass));
        b.compound->addChildShape(t, r.shape.get());
        // Remembered so that RefreshBody can tell when a collider has built a new shape. The
        // pointers are compared there, not followed.
        b.built.push_back(r.shape.get());
    }
    btCollisionShape* shape =
        b.children.empty() ? static_cast<btCollisionShape*>(b.empty.get()) : b.compound.get();
    // Asks whether the body was handed to AddToWorld, not whether Bullet holds it: a kinematic
    // body kept for triggers is left out of the world but must get in once that setting changes.
    bool inWorld = b.added;
    // Bullet sorts bodies into static and moving ones as they are added, so the shape, mass and
    // flags are changed while the body is outside the world.
    if (b.body->getBroadphaseHandle()) world.removeRigidBody(b.body.get());
    b.body->setCollisionShape(shape);
    b.kinematic = b.rigidbody->isKinematic;
    b.triggersOnly = b.rigidbody->triggersOnly;
    b.mass = b.rigidbody->mass;
    b.gravity = b.rigidbody->useGravity;
    float mass = b.kinematic ? 0.0f : std::max(b.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) {
        // Without colliders there is no volume to work an inertia out from, and zero would keep
        // the body from turning. Mass 10 gives 1 about each axis.
        if (b.children.empty())
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
        else
            b.compound->calculateLocalInertia(mass, inertia);
    }
    b.body->setMassProps(mass, inertia);
    b.body->updateInertiaTensor();
    int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setCollisionFlags(flags);
    // A kinematic body must not fall asleep, as it follows its transform at each step. On the way
    // back to dynamic the state has to be forced, because Bullet's plain setter does not replace
    // DISABLE_DEACTIVATION.
    if (b.kinematic)
        b.body->setActivationState(DISABLE_DEACTIVATION);
    else if (b.body->getActivationState() == DISABLE_DEACTIVATION)
        b.body->forceActivationState(ACTIVE_TAG);
    b.body->setDamping(std::max(0.0f, b.rigidbody->drag), std::max(0.0f, b.rigidbody->angularDrag));
    b.body->setWorldTransform(ToBt(BodyFrame(b)));
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    // The pose was read from the object just now, so from here on just later changes count as
    // moves made by hand.
    b.writtenAt = Transform::changeStamp();
    if (inWorld) AddToWorld(b);
    // Adding a dynamic body makes Bullet give it the world's gravity, so the body's own choice is
    // written after that.
    b.body->setGravity(b.gravity ? ToBt(owner.gravity_) : btVector3(0, 0, 0));
    b.body->activate(true);
}

void PhysicsWorld::Impl::AddToWorld(BodyRecord& b) {
    b.added = true;
    // A kinematic body kept for trigger volumes alone meets nothing the solver sees: it is
    // left out of the dynamics world, so it neither pushes dynamic bodies nor costs the
    // step anything. Its colliders answer queries and trigger tests like any other.
    if (b.kinematic && b.triggersOnly) return;
    world.addRigidBody(b.body.get(), kDynamic, kSolid | kDynamic);
}

void PhysicsWorld::Impl::PrepareBodies() {
    for (auto& bp : bodies) {
        if (!bp) continue;
        // The order matters: RefreshBody may rebuild the compound, and FollowChildren needs the
        // compound and the child list to match.
        RefreshBody(*bp);
        FollowChildren(*bp);
    }
}

void PhysicsWorld::Impl::FollowChildren(BodyRecord& b) {
    // Parts that moved against the body (an animated limb) move within its compound.
    if (b.children.empty() ||
        b.compound->getNumChildShapes() != static_cast<int>(b.children.size()))
        return;
    Pose frame;
    Vector3 scale;
    WorldPose(b.object->transform(), frame, scale);
    btTransform inv = ToBt(frame).inverse();
    bool moved = false;
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        ColliderRecord* r = colliders[static_cast<std::size_t>(b.children[i])].get();
        if (!r || !r->object3d) continue;
        // The same sum as in RebuildCompound: the pose in the body's frame, less the centre of
        // mass. The centre itself is left alone, so a swinging limb does not shift the body's
        // origin.
        btTransform t = inv * r->object3d->getWorldTransform();
        t.setOrigin(t.getOrigin() - ToBt(b.centerOfMass));
        const btTransform& now = b.compound->getChildTransform(static_cast<int>(i));
        // Differences below 0.0001 units are taken as rounding, since 1e-8 is that length squared.
        // The dot product is used without its sign because q and -q are the same rotation.
        if ((t.getOrigin() - now.getOrigin()).length2() > 1e-8f ||
            std::fabs(std::fabs(t.getRotation().dot(now.getRotation())) - 1) > 1e-6f) {
            // The false puts off the new bounds of the compound, which are worked out once after
            // the loop rather than for each child.
            b.compound->updateChildTransform(static_cast<int>(i), t, false);
            moved = true;
        }
    }
    if (moved) b.compound->recalculateLocalAabb();
}

void PhysicsWorld::Impl::RefreshBody(BodyRecord& b) {
    {
        Rigidbody& rb = *b.rigidbody;
        bool shapeChanged = b.kinematic != rb.isKinematic || b.triggersOnly != rb.triggersOnly ||
                            b.mass != rb.mass || b.gravity != rb.useGravity;
        if (!shapeChanged) {
            std::size_t n = 0;
            for (int c : b.children) {
                ColliderRecord* r = colliders[static_cast<std::size_t>(c)].get();
                // A rebuilt collider has a shape at a new address, and one that came or went
                // shifts the list or changes its length. Either way the compound no longer fits
                // and is rebuilt as a whole.
                if (!r || n >= b.built.size() || b.built[n] != r->shape.get()) shapeChanged = true;
                ++n;
            }
            shapeChanged = shapeChanged || n != b.built.size();
        }
        if (shapeChanged) {
            RebuildCompound(b);
            return;
        }
        if (b.kinematic || ChangedSince(b.object->transform(), b.writtenAt)) {
            // Moved by hand (or kinematic): the body follows its transform.
            Pose frame = BodyFrame(b);
            // The body keeps its last pose, as a NaN handed to Bullet would spread to whatever it
            // touches.
            if (!frame.position.isFinite()) return;
            b.body->setWorldTransform(ToBt(frame));
            b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
            // A sleeping body that was moved by hand has to wake, or it could hang in the air at
            // its new place.
            b.body->activate(true);
            b.writtenAt = Transform::changeStamp();
        }
    }
}

void PhysicsWorld::Impl::WriteBackBodies() {
    for (auto& bp : bodies) {
        if (!bp) continue;
        BodyRecord& b = *bp;
        // Kinematic bodies take their pose from the object, not the other way round. A sleeping
        // body has not moved, and writing its pose would needlessly mark its colliders as moved.
        if (b.kinematic || !b.body->isActive()) continue;
        const btTransform& t = b.body->getWorldTransform();
        Quaternion rot = FromBt(t.getRotation());
        // The reverse of BodyFrame: from the centre of mass back to the object's origin, using the
        // new rotation.
        Vector3 pos = FromBt(t.getOrigin()) - rot * b.centerOfMass;
        if (!pos.isFinite()) {
            // A blown-up body: stop it where its object is rather than poison the scene.
            Log::Warn("Physics: body of \"" + b.object->name + "\" diverged; it is stopped");
            b.body->setLinearVelocity(btVector3(0, 0, 0));
            b.body->setAngularVelocity(btVector3(0, 0, 0));
            b.body->setWorldTransform(ToBt(BodyFrame(b)));
            continue;
        }
        b.object->transform().SetPositionAndRotation(pos, rot);
        // Taken after the write, so that RefreshBody does not mistake the simulation's own result
        // for a move by hand.
        b.writtenAt = Transform::changeStamp();
    }
}

// ---------------------------------------------------------------------------------------
// Queries

bool PhysicsWorld::Impl::WantsTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && owner.queriesHitTriggers);
}

bool PhysicsWorld::Impl::Accepts(const ColliderRecord& r, int layerMask, bool triggers) const {
    // Layer 3 tests bit 8 of the mask. The & 31 keeps the shift within the 32 bits of an int.
    if ((layerMask & (1 << (r.object->layer & 31))) == 0) return false;
    if (r.collider->isTrigger && !triggers) return false;
    return true;
}

bool PhysicsWorld::Impl::Bounds(btVector3& min, btVector3& max) const {
    if (liveColliders == 0) return false;
    colliderTree.getBroadphaseAabb(min, max);
    // Bounds with min above max count as empty, and the caller can then answer without a cast.
    return min.x() <= max.x();
}

// Shortens a ray to where it leaves the box round the colliders, padded by 1, or returns false if
// it misses that box. Hits are stored as fractions of the length, so a shorter cast keeps them
// precise: if the colliders end at x = 50, an endless ray from the origin along +X is cut to 51.
// The start stays put; t0 just serves to detect a miss.
bool PhysicsWorld::Impl::ClipRay(Vector3 o, Vector3 d, float& length) const {
    btVector3 lo, hi;
    if (!Bounds(lo, hi)) return false;
    float t0 = 0, t1 = length;
    for (int a = 0; a < 3; ++a) {
        float oa = a == 0 ? o.x : a == 1 ? o.y : o.z;
        float da = a == 0 ? d.x : a == 1 ? d.y : d.z;
        float l = lo[a] - 1, h = hi[a] + 1;
        if (std::fabs(da) < 1e-12f) {
            // A ray parallel to this pair of planes does not cross them: it either runs between
            // them all the way or misses the box.
            if (oa < l || oa > h) return false;
            continue;
        }
        float ta = (l - oa) / da, tb = (h - oa) / da;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    length = t1;
    return true;
}

namespace {

bool BadRay(const char* what, Vector3 origin, Vector3 direction, float maxDistance) {
    // Infinity is a valid distance, so just NaN is turned down there. The squared length is tested
    // because a near-zero direction cannot be normalised reliably.
    if (!origin.isFinite() || !direction.isFinite() || direction.sqrMagnitude() < 1e-20f ||
        std::isnan(maxDistance)) {
        Log::Warn(std::string("Physics.") + what + ": refused ray with origin (" +
                  std::to_string(origin.x) + ", " + std::to_string(origin.y) + ", " +
                  std::to_string(origin.z) + "), direction (" + std::to_string(direction.x) + ", " +
                  std::to_string(direction.y) + ", " + std::to_string(direction.z) + ")");
        return true;
    }
    return false;
}

// Filters for every query: layer, trigger rule, and objects going away this frame.
struct QueryFilter {
    const PhysicsWorld::Impl* world;
    int layerMask;
    bool triggers;
    const GameObject* ignoreWithin = nullptr;

    bool Broad(const btBroadphaseProxy* proxy) const {
        // The group is tested before the record is fetched, since kQueryable marks the objects
        // that Reinsert put in with a record behind them.
        if ((proxy->m_collisionFilterGroup & kQueryable) == 0) return false;
        auto* r = PhysicsWorld::Impl::RecordOf(
            static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return world->Accepts(*r, layerMask, triggers);
    }
    bool Narrow(const btCollisionObject* o) const {
        const ColliderRecord* r = PhysicsWorld::Impl::RecordOf(o);
        // This test walks up the parents, so it is left to objects the ray or shape has met rather
        // than made for each candidate box.
        if (r->collider->destroyRequested() || DestroyPending(*r->object)) return false;
        if (ignoreWithin && IsWithin(*r->object, *ignoreWithin)) return false;
        return true;
    }
};

struct ClosestRay : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    float castLength, maxDistance;
    btVector3 from, to;
    btVector3 normal;
    explicit ClosestRay(QueryFilter f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Broad(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit, bool normalInWorld) override {
        float distance = hit.m_hitFraction * castLength;
        // With maxDistance 10 the cast runs about 10.0002 long, so a wall at exactly 10 is not
        // lost to rounding, while a hit at 10.0001 is turned down here. Returning the old fraction
        // leaves the search as it was.
        if (distance > maxDistance || !filter.Narrow(hit.m_collisionObject))
            return m_closestHitFraction;
        btVector3 n = normalInWorld ? hit.m_hitNormalLocal
                                    : hit.m_collisionObject->getWorldTransform().getBasis() *
                                          hit.m_hitNormalLocal;
        if (n.length2() < 1e-12f) return m_closestHitFraction;  // started inside a solid: not a hit
        // Lowering the fraction makes this hit the new limit: what lies farther away is no longer
        // reported or, in CastThrough, no longer visited.
        m_closestHitFraction = hit.m_hitFraction;
        m_collisionObject = hit.m_collisionObject;
        normal = n.normalized();
        return hit.m_hitFraction;
    }
};

struct AllRays : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    float castLength, maxDistance;
    struct Hit {
        float fraction;
        btVector3 normal;
    };
    std::unordered_map<const btCollisionObject*, Hit> hits;
    explicit AllRays(QueryFilter f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Broad(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit, bool normalInWorld) override {
        float distance = hit.m_hitFraction * castLength;
        if (distance > maxDistance || !filter.Narrow(hit.m_collisionObject))
            return m_closestHitFraction;
        btVector3 n = normalInWorld ? hit.m_hitNormalLocal
                                    : hit.m_collisionObject->getWorldTransform().getBasis() *
                                          hit.m_hitNormalLocal;
        if (n.length2() < 1e-12f) return m_closestHitFraction;
        auto it = hits.find(hit.m_collisionObject);
        // A mesh can report several triangles for one ray, so the nearest per object is kept.
        // m_closestHitFraction stays at 1, and a near collider does not hide those behind it.
        if (it == hits.end() || hit.m_hitFraction < it->second.fraction)
            hits[hit.m_collisionObject] = {hit.m_hitFraction, n.normalized()};
        m_collisionObject = hit.m_collisionObject;
        return m_closestHitFraction;  // keep going: every collider counts
    }
};

RaycastHit MakeHit(const btCollisionObject* o, Vector3 point, Vector3 normal, float distance) {
    RaycastHit h;
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    h.collider = PhysicsWorld::Impl::RecordOf(o)->collider;
    return h;
}

// Walks the colliders along the ray from `from` along the unit `dir`, nearest box first,
// and tests each one the callback takes. With `nearestOnly` the nearest hit so far ends
// the walk at its distance: nothing behind it is looked at.
void CastThrough(const PhysicsWorld::Impl& w, btCollisionWorld::RayResultCallback& cb,
                 const btVector3& from, const btVector3& dir, float cast, bool nearestOnly) {
    const btTransform fromT(btQuaternion::getIdentity(), from);
    const btTransform toT(btQuaternion::getIdentity(), from + dir * cast);
    w.colliderTree.RayWalk(from, dir, cast, [&](ProxyTree::Proxy* proxy) {
        // A hit at distance zero cannot be beaten, so returning 0 ends the walk.
        if (cb.m_closestHitFraction <= 0) return 0.0f;
        if (cb.needsCollision(proxy)) {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            float distance = 0;
            btVector3 normal;
            switch (RayAgainst(*o, from, dir, cast, distance, normal)) {
                case RayMeets::Hit:
                    if (distance / cast < cb.m_closestHitFraction) {
                        // The exact tests give the normal in world space already, hence the true
                        // passed with it.
                        btCollisionWorld::LocalRayResult r(o, nullptr, normal, distance / cast);
                        cb.addSingleResult(r, true);
                    }
                    break;
                case RayMeets::Other:
                    // Capsules, meshes and terrain go through Bullet, which calls addSingleResult
                    // itself with fractions of the same from-to segment, so both kinds of hit can
                    // be compared.
                    btCollisionWorld::rayTestSingle(fromT, toT, o, o->getCollisionShape(),
                                                    o->getWorldTransform(), cb);
                    break;
                case RayMeets::Miss:
                // A ray that starts inside a shape does not hit it, which matches how the
                // callbacks drop Bullet's hits without a normal.
                case RayMeets::Inside:
                    break;
            }
        }
        return nearestOnly ? cb.m_closestHitFraction * cast : cast;
    });
}

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* hit) {
    if (BadRay("Raycast", origin, direction, maxDistance)) return false;
    if (maxDistance <= 0) return false;
    Impl& w = *impl_;
    // Objects may have moved since the last step, and the query has to meet them where they are
    // now.
    w.SyncIfMoved();
    Vector3 dir = direction.normalized();
    // An endless length is capped, because infinity times a zero component of the direction would
    // give NaN in the end point.
    float length = std::min(maxDistance, 1e7f);
    if (!w.ClipRay(origin, dir, length)) return false;
    // Cast a hair longer and judge the bound on the measured distance.
    float cast = length * (1 + 1e-5f) + 1e-4f;
    ClosestRay cb(QueryFilter{&w, layerMask, w.WantsTriggers(triggers)});
    cb.castLength = cast;
    cb.maxDistance = maxDistance;
    CastThrough(w, cb, ToBt(origin), ToBt(dir), cast, true);
    if (!cb.hasHit()) return false;
    if (hit) {
        float distance = cb.m_closestHitFraction * cast;
        *hit = MakeHit(cb.m_collisionObject, origin + dir * distance, FromBt(cb.normal), distance);
    }
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    if (BadRay("RaycastAll", origin, direction, maxDistance)) return out;
    if (maxDistance <= 0) return out;
    Impl& w = *impl_;
    w.SyncIfMoved();
    Vector3 dir = direction.normalized();
    float length = std::min(maxDistance, 1e7f);
    if (!w.ClipRay(origin, dir, length)) return out;
    float cast = length * (1 + 1e-5f) + 1e-4f;
    AllRays cb(QueryFilter{&w, layerMask, w.WantsTriggers(triggers)});
    cb.castLength = cast;
    cb.maxDistance = maxDistance;
    // The false lets the walk run the full length, so colliders behind the nearest one are tested
    // too.
    CastThrough(w, cb, ToBt(origin), ToBt(dir), cast, false);
    out.reserve(cb.hits.size());
    for (const auto& [o, h] : cb.hits) {
        float distance = h.fraction * cast;
        out.push_back(MakeHit(o, origin + dir * distance, FromBt(h.normal), distance));
    }
    // The hits come out of an unordered map, so the nearest-first order has to be made here.
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

namespace {

struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    const btCollisionObject* hitObject = nullptr;
    btVector3 normal, point;
    explicit ClosestSweep(QueryFilter f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Broad(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& hit,
                             bool normalInWorld) override {
        // Returning the old fraction leaves the search open, so an object about to be destroyed
        // does not hide one behind it.
        if (!filter.Narrow(hit.m_hitCollisionObject)) return m_closestHitFraction;
        m_closestHitFraction = hit.m_hitFraction;
        hitObject = hit.m_hitCollisionObject;
        normal = normalInWorld ? hit.m_hitNormalLocal
                               : hit.m_hitCollisionObject->getWorldTransform().getBasis() *
                                     hit.m_hitNormalLocal;
        if (normal.length2() > 1e-12f) normal.normalize();
        point = hit.m_hitPointLocal;
        return hit.m_hitFraction;
    }
};

struct Overlaps : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    std::vector<const btCollisionObject*> found;
    explicit Overlaps(QueryFilter f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // The probe sphere is a plain local object that is not in the world; the first test keeps
        // out proxies that have no object behind them.
        return proxy->m_clientObject && filter.Broad(proxy);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet also reports points that are close but still apart; their distance is positive.
        if (cp.getDistance() > 0) return 0;
        // Either side may be the probe, which is told apart by its missing user pointer. A
        // collider can report several contact points, hence the search that adds it once.
        for (const btCollisionObject* o : {a->getCollisionObject(), b->getCollisionObject()})
            if (o->getUserPointer() && filter.Narrow(o) &&
                std::find(found.begin(), found.end(), o) == found.end())
                found.push_back(o);
        return 0;
    }
};

}  // namespace

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                              int layerMask, QueryTriggerInteraction triggers, RaycastHit* hit) {
    if (BadRay("SphereCast", origin, direction, maxDistance)) return false;
    if (!(radius > 0) || !std::isfinite(radius) || maxDistance <= 0) {
        Log::Warn("Physics.SphereCast: refused radius " + std::to_string(radius));
        return false;
    }
    Impl& w = *impl_;
    w.SyncIfMoved();
    Vector3 dir = direction.normalized();
    float length = std::min(maxDistance, 1e7f);
    if (!w.ClipRay(origin, dir, length)) return false;
    length += radius;
    btSphereShape sphere(radius);
    ClosestSweep cb(QueryFilter{&w, layerMask, w.WantsTriggers(triggers)});
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    w.queries.convexSweepTest(&sphere, from, to, cb);
    if (!cb.hitObject) return false;
    // This is how far the sphere's centre travels before contact, not the distance from the origin
    // to the contact point.
    float distance = cb.m_closestHitFraction * length;
    // The sweep runs one radius beyond the clipped length, so the limit is checked once more. With
    // maxDistance 10 and radius 0.5 it may run 10.5, and a hit at 10.2 is turned down.
    if (distance > maxDistance) return false;
    if (hit) *hit = MakeHit(cb.hitObject, FromBt(cb.point), FromBt(cb.normal), distance);
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    if (!center.isFinite() || !(radius > 0) || !std::isfinite(radius)) {
        Log::Warn("Physics.OverlapSphere: refused centre or radius");
        return out;
    }
    Impl& w = *impl_;
    w.SyncIfMoved();
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    Overlaps cb(QueryFilter{&w, layerMask, w.WantsTriggers(triggers)});
    w.queries.contactTest(&probe, cb);
    // The filters have already been applied while the contacts were gathered, so the objects found
    // are simply turned into their colliders.
    for (const btCollisionObject* o : cb.found) out.push_back(Impl::RecordOf(o)->collider);
    return out;
}

// ---------------------------------------------------------------------------------------
// Triggers

namespace {

struct PairResult : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() <= 0) touching = true;
        return 0;
    }
};

struct Candidates : btBroadphaseAabbCallback {
    std::vector<ColliderRecord*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        // Gathers records whose boxes overlap, a coarse choice that Overlap then tests exactly.
        // Returning true keeps the walk going.
        if ((proxy->m_collisionFilterGroup & kQueryable) == 0) return true;
        found.push_back(PhysicsWorld::Impl::RecordOf(
            static_cast<const btCollisionObject*>(proxy->m_clientObject)));
        return true;
    }
};

// The body a collider moves with, or its object when static: colliders on one body
// never make a trigger pair.
const void* Owner(const ColliderRecord& r, Rigidbody* attached) {
    // The result is a mere identity to compare, a body or an object, and is not followed as a
    // pointer.
    return attached ? static_cast<const void*>(attached) : r.object;
}

bool Live(const Collider& c) {
    return c.isActiveAndEnabled() && !c.destroyRequested() && !DestroyPending(c.gameObject());
}

}  // namespace

bool PhysicsWorld::Impl::Overlap(ColliderRecord& a, ColliderRecord& b) {
    PairResult r;
    queries.contactPairTest(a.object3d.get(), b.object3d.get(), r);
    return r.touching;
}

// Works out the pairs that touch now, compares them with those of the last step, and sends exits
// for pairs that ended and enters for new ones. The stored pairs are brought up to date in full
// before the first handler runs, since handlers may end pairs through EndPairsOf while events are
// going out.
void PhysicsWorld::Impl::UpdateTriggers() {
    std::map<PairKey, Pair> now;
    for (int slot : triggerSlots) {
        ColliderRecord* t = colliders[static_cast<std::size_t>(slot)].get();
        if (!t || !t->object3d || !t->collider->isTrigger || !Live(*t->collider)) continue;
        btVector3 lo, hi;
        t->shape->getAabb(t->object3d->getWorldTransform(), lo, hi);
        Candidates cand;
        colliderTree.aabbTest(lo, hi, cand);
        Rigidbody* tBody = t->collider->attachedRigidbody();
        for (ColliderRecord* o : cand.found) {
            if (o == t || !o->object3d || !Live(*o->collider)) continue;
            Rigidbody* oBody = o->collider->attachedRigidbody();
            // At least one side must have a body or be a character controller; two static
            // colliders make no events, and skipping them here saves the exact test.
            if (!tBody && !t->isCharacter && !oBody && !o->isCharacter) continue;
            if (Owner(*t, tBody) == Owner(*o, oBody)) continue;
            ObjectId ta = t->collider->id(), ob = o->collider->id();
            // Both triggers find each other, but one order is kept. For indices 3 and 7, the visit
            // from 7 is skipped and the visit from 3 stores the pair, so its key is the same at
            // each step. Against a solid collider the trigger comes first.
            if (o->collider->isTrigger) {
                // Two triggers: one pair, keyed by the lower id.
                if (ob.index < ta.index) continue;
            }
            if (!Overlap(*t, *o)) continue;
            now.emplace(PairKey{ta, ob}, Pair{t->collider, o->collider});
        }
    }
    std::vector<Pair> ended, started;
    std::vector<PairKey> startedKeys;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (!now.contains(it->first)) {
            // Taken out of the list before its exit is sent, so that a handler removing one of the
            // colliders cannot end the same pair a second time.
            ended.push_back(it->second);
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [key, pair] : now)
        if (!pairs.contains(key)) {
            pairs.emplace(key, pair);
            started.push_back(pair);
            startedKeys.push_back(key);
        }
    // Exits go out before enters, so an object that passes from one trigger straight into another
    // hears of the leave first.
    for (const Pair& p : ended) SendExit(p);
    for (std::size_t i = 0; i < started.size(); ++i) {
        ++dispatching;
        // The key lets Deliver check that the pair still exists: an earlier handler in this loop
        // may have hidden or removed one side, and the enter is then dropped.
        Deliver(started[i], true, &startedKeys[i]);
        --dispatching;
        DrainExits();
    }
}

void PhysicsWorld::Impl::SendExit(const Pair& p) {
    // While the count is above zero, EndPairsOf queues further exits instead of sending them, so
    // one handler is not interrupted by another event.
    ++dispatching;
    Deliver(p, false, nullptr);
    --dispatching;
    DrainExits();
}

void PhysicsWorld::Impl::DrainExits() {
    while (dispatching == 0 && !queuedExits.empty()) {
        // Copied and taken off the queue before sending, because SendExit drains the queue itself
        // and its handlers may add to it.
        Pair p = queuedExits.front();
        queuedExits.erase(queuedExits.begin());
        SendExit(p);
    }
}

void PhysicsWorld::Impl::Deliver(const Pair& p, bool enter, const PairKey* mustExist) {
    // Components of the first collider's object get the second collider, then the other way.
    for (int side = 0; side < 2; ++side) {
        Collider* self = (side == 0 ? p.a : p.b).get();
        Collider* other = (side == 0 ? p.b : p.a).get();
        if (!self || !other) return;
        GameObject& obj = self->gameObject();
        if (!obj.activeInHierarchy() || DestroyPending(obj)) continue;
        std::vector<Ref<Component>> targets;
        // A handler may add or remove components, which would upset a walk over the live list. The
        // references in this copy are checked again before use.
        for (const auto& c : obj.components()) targets.emplace_back(c.get());
        for (const Ref<Component>& ref : targets) {
            // Re-check after every handler: either side may have gone, the pair ended.
            Component* c = ref.get();
            Collider* s = (side == 0 ? p.a : p.b).get();
            Collider* o = (side == 0 ? p.b : p.a).get();
            // Has to come before obj is used: obj is a plain reference to the collider's object,
            // and a handler may have destroyed it.
            if (!s || !o) return;
            if (mustExist && !pairs.contains(*mustExist)) return;
            // Ends this side only; the other object still gets its event. That is how an object is
            // told that something inside its trigger was hidden.
            if (!obj.activeInHierarchy() || DestroyPending(obj)) break;
            if (!c || !c->isActiveAndEnabled() || c->destroyRequested()) continue;
            if (enter)
                c->OnTriggerEnter(*o);
            else
                c->OnTriggerExit(*o);
        }
    }
}

void PhysicsWorld::Impl::EndPairsOf(Collider& c) {
    std::vector<Pair> ended;
    for (auto it = pairs.begin(); it != pairs.end();) {
        // Compared by identity, as a collider may stand on either side and in several pairs.
        if (it->second.a == &c || it->second.b == &c) {
            ended.push_back(it->second);
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    // While a scene is being unloaded the pairs are dropped without events, so handlers do not run
    // among objects that are half taken down.
    if (ended.empty() || c.gameObject().scene().unloading()) return;
    if (dispatching > 0) {
        // A handler hid something: the leave follows once that handler returns.
        queuedExits.insert(queuedExits.end(), ended.begin(), ended.end());
        return;
    }
    for (const Pair& p : ended) SendExit(p);
}

}  // namespace drav
