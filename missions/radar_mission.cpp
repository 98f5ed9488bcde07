#include "missions/radar_mission.h"

#include "core/hub_steps.h"
#include "missions/ai_pos_radar.h"
#include "platform/physics/collider.h"

namespace drav {

void radar_mission::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (AIPosRadar* guide = hub::ComponentOn<AIPosRadar>(Radar)) guide->Target = Mission_Next;
}

}  // namespace drav
