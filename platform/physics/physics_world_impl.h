#pragma once

// Internals of the physics world, shared by the physics sources only: the Bullet objects
// behind every collider and body, the pose sync and the trigger pair bookkeeping.

#include "platform/math/quaternion.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/proxy_tree.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform_watch.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace drav {

/// Collision filter groups of the Bullet objects.
enum FilterGroup : int {
    kQueryable = 1 << 0,  ///< a collider: seen by rays, sweeps and trigger tests
    kSolid = 1 << 1,      ///< static or character: dynamic bodies bounce off it
    kDynamic = 1 << 2,    ///< a rigid body's compound, seen by the solver only
};

/// A pose without scale.
struct Pose {
    Vector3 position;
    Quaternion rotation;
};

/// World pose and scale of a transform, composed in one pass from the root.
void WorldPose(const Transform& t, Pose& pose, Vector3& scale);
/// True when `t` or a parent changed after stamp `since`.
bool ChangedSince(const Transform& t, std::uint64_t since);
/// True when the object or a parent is marked for destruction.
bool DestroyPending(const GameObject& obj);
/// True when `obj` is `root` or below it.
bool IsWithin(const GameObject& obj, const GameObject& root);

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

/// One collider in the world. It watches its object's transform: a move marks it for the
/// next sync, so a sync visits what moved rather than every collider.
struct ColliderRecord final : TransformWatch {
    PhysicsWorld::Impl* world = nullptr;
    int slot = -1;
    bool moved = false;  // its transform or a parent changed since it was last placed
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    ShapeDesc desc;
    Vector3 scale;         // object scale the shape was built for
    bool upright = false;  // character capsule: ignores the object's rotation
    bool isCharacter = false;
    bool placed = false;          // has had a finite pose: only then is it in the world
    bool isTriggerBuilt = false;  // isTrigger when last synced
    int body = -1;                // attached body record, -1 for static colliders
    // `Transform::parentChanges()` and the world's body count of changes when `body` was
    // last looked up: it can only differ after one of the two moved on.
    std::uint64_t parentsSeen = 0, bodiesSeen = 0;
    btTransform offset;  // shape frame relative to the object's unscaled pose
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btBvhTriangleMeshShape> meshShape;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object3d;
    int group = 0, mask = 0;

    /// The collider stands where its transform says: told of the next move again.
    void Placed() {
        moved = false;
        Rearm();
    }

  protected:
    void TransformChanged() override;
};

/// One rigid body in the world.
struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    GameObject* object = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::unique_ptr<btRigidBody> body;
    std::vector<int> children;             // collider records in the compound
    std::vector<btCollisionShape*> built;  // their shapes when the compound was built
    Vector3 centerOfMass;                  // in the object's unscaled frame
    std::uint64_t writtenAt = 0;           // transform stamp after the last write-back
    bool kinematic = false;
    bool triggersOnly = false;
    bool added = false;  // taken into the world (the dynamics world too, unless triggers-only)
    float mass = 1;
    bool gravity = true;
};

/// A slot of `records` for a new record: the last freed one, else a new one at the end.
template <class Record>
int TakeSlot(std::vector<std::unique_ptr<Record>>& records, std::vector<int>& freeSlots) {
    if (!freeSlots.empty()) {
        int slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    }
    records.emplace_back();
    return static_cast<int>(records.size()) - 1;
}

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    int proxyIds = 0;
    // Every collider, for rays, sweeps, overlaps and trigger tests; it is never stepped.
    ProxyTree colliderTree{proxyIds};
    // The rigid bodies; their pair pass looks the colliders up in the tree above.
    BodyBroadphase bodyTree{proxyIds, colliderTree};
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &bodyTree, &solver, &config};
    btCollisionWorld queries{&dispatcher, &colliderTree, &config};

    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<int> freeColliders;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<int> freeBodies;
    int liveColliders = 0, liveBodies = 0;
    std::uint64_t bodyChanges = 0;    // bodies added or removed
    std::vector<int> movedColliders;  // slots whose transform changed since their last sync
    std::set<int> triggerSlots;       // colliders that were triggers at their last sync

    // Trigger pairs currently inside each other, keyed by (trigger, other) ids.
    struct PairKey {
        ObjectId a, b;
        bool operator<(const PairKey& o) const {
            if (a.index != o.a.index) return a.index < o.a.index;
            if (a.generation != o.a.generation) return a.generation < o.a.generation;
            if (b.index != o.b.index) return b.index < o.b.index;
            return b.generation < o.b.generation;
        }
    };
    struct Pair {
        Ref<Collider> a, b;
    };
    std::map<PairKey, Pair> pairs;
    // Leaves raised while handlers run; delivered after the running handler returns.
    std::vector<Pair> queuedExits;
    int dispatching = 0;

    ColliderRecord* Record(const Collider& c) {
        return c.slot_ >= 0 ? colliders[static_cast<std::size_t>(c.slot_)].get() : nullptr;
    }
    static ColliderRecord* RecordOf(const btCollisionObject* o) {
        return static_cast<ColliderRecord*>(o->getUserPointer());
    }

    // Colliders.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void BuildShape(ColliderRecord& r);
    void Place(ColliderRecord& r);  // pose from the transform, AABB updated
    void Place(ColliderRecord& r, const Pose& p);
    void Sync(ColliderRecord& r, bool checkShape);
    void SyncAll(bool checkShapes);
    void SyncMoved();
    // Colliders added since the last step: their fields are often set right after
    // AddComponent, so queries re-read their shapes until the step takes them over.
    std::vector<int> fresh;
    bool reportShapes = false;
    void SyncIfMoved() {
        if (!fresh.empty()) SyncFresh();
        if (!edited.empty()) SyncEdited();
        if (!movedColliders.empty()) SyncMoved();
    }
    // Colliders whose shape fields were written since their last sync.
    std::vector<int> edited;
    void SyncEdited();
    void SyncFresh();
    void RefreshBody(BodyRecord& b);
    void Reinsert(ColliderRecord& r);  // new filter group after an attachment change
    int FindBody(const Collider& c) const;
    void Attach(ColliderRecord& r);

    // Bodies.
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    void RebuildCompound(BodyRecord& b);
    void AddToWorld(BodyRecord& b);
    void PrepareBodies();
    void FollowChildren(BodyRecord& b);
    void WriteBackBodies();
    Pose BodyFrame(const BodyRecord& b) const;

    // Queries.
    bool Accepts(const ColliderRecord& r, int layerMask, bool triggers) const;
    bool Bounds(btVector3& min, btVector3& max) const;
    bool ClipRay(Vector3 origin, Vector3 dir, float& length) const;
    bool WantsTriggers(QueryTriggerInteraction q) const;

    // Triggers.
    void UpdateTriggers();
    bool Overlap(ColliderRecord& a, ColliderRecord& b);
    void SendEnter(const Pair& p);
    void SendExit(const Pair& p);
    void Deliver(const Pair& p, bool enter, const PairKey* mustExist);
    void EndPairsOf(Collider& c);
    void DrainExits();
};

}  // namespace drav
