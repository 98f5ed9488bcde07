/*
 * Steers an anchor by a target and a distance that Aim() stores and Update() refreshes only every
 * two seconds, so both lag a moving player in between.
 */
#include "squad/ai_pos.h"

#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene/time.h"

namespace drav {
namespace {

constexpr float kReaimPeriod = 2;  // seconds between target recomputes
constexpr float kCloseEnough = 3;  // the anchor travels only while the player is farther

}  // namespace

void AIPos::Start() { Aim(); }

void AIPos::Update() {
    NavMeshAgent* a = agent.get();
    if (!active) {
        if (a) a->speed = 0;
        return;
    }
    timer_up += Time::deltaTime();
    if (timer_up > kReaimPeriod) {
        timer_up = 0;
        Aim();
    }
    if (dist > kCloseEnough && a) {
        a->speed = speed;
        a->SetDestination(Target);
    }
}

void AIPos::Aim() {
    GameObject* followed = player.get();
    // Without a player the old Target and dist stay; dist starts at 0, so an anchor that was never
    // aimed does not travel.
    if (!followed) return;
    Vector3 at = followed->transform().position();
    Target = at + Vector3{pos_X, 0, pos_Z};
    if (NavMeshAgent* a = agent.get()) a->SetDestination(Target);
    dist = Vector3::Distance(at, transform().position());
}

}  // namespace drav
