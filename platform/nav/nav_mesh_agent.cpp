/*
 * Passes an agent's requests on to the navigation service, which does the path and crowd work.
 * Enabling, setting a destination and warping look the service up through the running engine. The
 * queries use service_, which nothing here assigns, and while it is null they answer zero, false
 * or the object's own position.
 */
#include "platform/nav/nav_mesh_agent.h"

#include "platform/nav/nav_mesh.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace drav {

namespace {
NavMeshService& Service() { return Engine::Current().Service<NavMeshService>(); }
}  // namespace

NavMeshAgent::~NavMeshAgent() {
    if (service_) service_->RemoveAgent(*this);
}

void NavMeshAgent::OnEnable() { Service().AddAgent(*this); }

void NavMeshAgent::OnDisable() {
    if (service_) service_->RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!isActiveAndEnabled()) return false;
    return Service().SetDestination(*this, target);
}

Vector3 NavMeshAgent::destination() const {
    return hasDestination_ ? destination_ : nextPosition();
}

bool NavMeshAgent::Warp(Vector3 position) {
    if (!isActiveAndEnabled()) return false;
    NavMeshService& s = Service();
    // Cleared before placement, so even when Place fails the old target is gone and destination()
    // answers with nextPosition().
    hasDestination_ = false;
    return s.Place(*this, position);
}

void NavMeshAgent::ResetPath() {
    if (service_) service_->ResetPath(*this);
    hasDestination_ = false;
}

float NavMeshAgent::remainingDistance() const {
    return service_ ? service_->RemainingDistance(*this) : 0.0f;
}
Vector3 NavMeshAgent::velocity() const {
    return service_ ? service_->AgentVelocity(*this) : Vector3{};
}
bool NavMeshAgent::hasPath() const { return service_ && service_->AgentHasPath(*this); }
bool NavMeshAgent::pathPending() const { return service_ && service_->AgentPathPending(*this); }
// Slot 0 is a valid crowd index; only -1 means not placed.
bool NavMeshAgent::isOnNavMesh() const { return slot_ >= 0; }
Vector3 NavMeshAgent::nextPosition() const {
    return service_ ? service_->AgentPosition(*this) : transform().position();
}

}  // namespace drav
