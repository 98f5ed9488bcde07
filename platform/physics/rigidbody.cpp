/*
 * Forwards velocity, force and sleep calls to the Bullet body that the physics world keeps for
 * this component. Access goes through body(), which finds the record by slot_ and first brings it
 * in line with the public fields, so a changed mass counts from the next call on. Without a body,
 * forces are dropped and reads fall back to defaults or to the remembered linear velocity.
 */
#include "platform/physics/rigidbody.h"

#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace drav {

btRigidBody* Rigidbody::body() const {
    if (slot_ < 0) return nullptr;
    auto* w = Engine::Current().FindService<PhysicsWorld>();
    if (!w) return nullptr;
    auto& rec = w->impl().bodies[static_cast<std::size_t>(slot_)];
    if (!rec) return nullptr;
    w->impl().RefreshBody(*rec);  // mass, kinematic and gravity as the fields say now
    return rec->body.get();
}

Rigidbody::~Rigidbody() {
    // The engine may be gone before the component is, so its presence is checked before Current()
    // is used.
    if (slot_ >= 0 && Engine::HasCurrent())
        if (auto* w = Engine::Current().FindService<PhysicsWorld>()) w->Remove(*this);
}

void Rigidbody::OnEnable() { Engine::Current().Service<PhysicsWorld>().Add(*this); }

void Rigidbody::OnDisable() {
    if (auto* w = Engine::Current().FindService<PhysicsWorld>()) w->Remove(*this);
}

Vector3 Rigidbody::velocity() const {
    btRigidBody* b = body();
    return b ? FromBt(b->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
    if (!v.isFinite()) {
        Log::Warn("Rigidbody on \"" + gameObject().name + "\": refused non-finite velocity");
        return;
    }
    // Kept even when there is no body, so velocity() can still return it.
    velocity_ = v;
    if (btRigidBody* b = body()) {
        b->setLinearVelocity(ToBt(v));
        // The step skips a sleeping body, so the new velocity would not move it without this.
        b->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    btRigidBody* b = body();
    return b ? FromBt(b->getAngularVelocity()) : Vector3{};
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (!w.isFinite()) {
        Log::Warn("Rigidbody on \"" + gameObject().name +
                  "\": refused non-finite angular velocity");
        return;
    }
    if (btRigidBody* b = body()) {
        b->setAngularVelocity(ToBt(w));
        b->activate(true);
    }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!force.isFinite()) {
        Log::Warn("Rigidbody on \"" + gameObject().name + "\": refused non-finite force");
        return;
    }
    btRigidBody* b = body();
    if (!b || isKinematic) return;
    // An inverse mass of 0 marks a body that forces cannot move; m is then 0 rather than a
    // division by zero.
    float m = b->getInvMass() > 0 ? 1.0f / b->getInvMass() : 0.0f;
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass again: 3 m/s² on mass 2 is applied as 6 N, and 6 / 2 = 3.
            b->applyCentralForce(ToBt(force * m));
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            b->setLinearVelocity(b->getLinearVelocity() + ToBt(force));
            break;
    }
    b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = body();
    return b && !b->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = body()) b->activate(true);
}

}  // namespace drav
