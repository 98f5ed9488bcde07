/*
 * Lets only an object tagged "Player" redirect the guide; each such entry sets its `Target` to
 * `Mission_Next` again.
 */
#include "missions/radar_mission.h"

#include "missions/ai_pos_radar.h"
#include "platform/kit/scene_kit.h"
#include "platform/physics/collider.h"

namespace drav {

void radar_mission::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (AIPosRadar* guide = kit::ComponentOf<AIPosRadar>(Radar)) guide->Target = Mission_Next;
}

}  // namespace drav
