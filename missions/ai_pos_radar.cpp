#include "missions/ai_pos_radar.h"

#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene/transform.h"

namespace drav {
namespace {

constexpr float kLead = 150;        // metres the guide may get ahead of the player
constexpr float kTurnBackBand = 5;  // beyond the lead by less than this it walks back

}  // namespace

void AIPosRadar::Update() {
    NavMeshAgent* walker = agent.get();
    if (!walker) {
        ReportNullRef("NavMeshAgent");
        return;
    }
    if (!active) {
        walker->speed = 0;
        return;
    }
    GameObject* p = player.get();
    if (!p) {
        ReportNullRef("GameObject");
        return;
    }
    Vector3 from = p->transform().position();
    float d = Vector3::Distance(from, transform().position());
    if (d < kLead) {
        walker->speed = speed;
        if (GameObject* goal = Target.get()) walker->SetDestination(goal->transform().position());
    } else if (d < kLead + kTurnBackBand) {
        walker->SetDestination(from);
    }
}

}  // namespace drav
