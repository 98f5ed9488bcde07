/*
 * Gives the hub's handlers thin bodies: the fire pair sets or clears a flag, and the others
 * forward to free functions in `hub`, passing this object where it is needed.
 */
#include "core/hub_actions.h"

#include "core/hub_steps.h"
#include "core/interaction_actions.h"
#include "core/weapon_actions.h"

namespace drav {

void HubActions::fire_nows() { fire_now = true; }
void HubActions::fire_stop() { fire_now = false; }
void HubActions::Start_now_anim() { hub::PlayHands(*this, hub::HandAction::Idle); }
void HubActions::Cancel() { hub::CancelAction(*this); }
void HubActions::PainSound() { hub::PainCry(*this); }
void HubActions::AIComand() { hub::SquadCommandAction(*this); }
void HubActions::switchRadar() { hub::SwitchRadarAction(*this); }
void HubActions::ReGame() { hub::LoadStartScene(); }

}  // namespace drav
