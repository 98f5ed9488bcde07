/*
 * Runs the offline hub's frame and death through the shared hub steps; both death entries end
 * control at once, without a peer's call.
 */
#include "core/ui_control_online.h"

#include "core/hub_steps.h"

namespace drav {
namespace {

constexpr hub::HubRules kRules{.heartbeatNeedsVisiblePulse = false, .attentionDrainPerSecond = 2};

}  // namespace

void UIControl_Online::Update() { hub::FrameSteps(*this, kRules); }

void UIControl_Online::PlayerDeath() { LocalPlayerDeath(); }

void UIControl_Online::LocalPlayerDeath() {
    hub::DeathBegins(*this);
    hub::DeathEndsControl(*this);
}

}  // namespace drav
