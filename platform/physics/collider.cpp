/*
 * Ties a collider component to the engine's physics world: it joins when enabled and leaves when
 * disabled or destroyed. A change of shape goes one of two ways: ShapeEdited queues the collider
 * for the next sync, MarkShapeChanged has the world sync it now. Both do nothing while slot_ is
 * -1.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace drav {

Collider::~Collider() {
    if (slot_ >= 0 && Engine::HasCurrent())
        if (auto* w = Engine::Current().FindService<PhysicsWorld>()) w->Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>()) return rb;
    return nullptr;
}

void Collider::GetBounds(Vector3& min, Vector3& max) const {
    auto* w = Engine::Current().FindService<PhysicsWorld>();
    if (!w) {
        min = max = transform().position();
        return;
    }
    w->GetBounds(*this, min, max);
}

void Collider::OnEnable() { Engine::Current().Service<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
    if (auto* w = Engine::Current().FindService<PhysicsWorld>()) w->Remove(*this);
}

void Collider::ShapeEdited() {
    if (slot_ < 0 || editQueued_ || !Engine::HasCurrent()) return;  // read when it joins
    if (auto* w = Engine::Current().FindService<PhysicsWorld>()) {
        // Several writes before the next sync queue the collider once; the world clears the flag
        // when it syncs or removes it.
        editQueued_ = true;
        w->ShapeEdited(*this);
    }
}

void Collider::MarkShapeChanged() {
    if (slot_ < 0) return;
    if (auto* w = Engine::Current().FindService<PhysicsWorld>()) w->ShapeChanged(*this);
}

}  // namespace drav
