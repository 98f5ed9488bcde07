// The interaction actions of both hub classes. UIControl carries the online branches:
// where online play sends a remote call to every peer and stops, the single-player steps
// do not run on that copy. UIControl_Online has no online play.

#include "core/hub_steps.h"
#include "core/interaction_actions.h"
#include "core/ui_control.h"
#include "core/ui_control_online.h"
#include "platform/net/network_service.h"
#include "platform/scene/time.h"

namespace drav {

void UIControl::takeCoins(int /*unused*/, int coins) { hub::CoinBoxGrant(*this, coins); }

void UIControl::ReloadGame() {
    // Online, the peer leaves the networking service, so it drops out of its room.
    if (online) Network::client().Disconnect();
    Time::SetTimeScale(1);
    hub::LoadStartScene();
}

void UIControl_Online::take() { hub::TakeAction(*this); }
void UIControl_Online::Attention() { hub::AttentionAction(*this); }
void UIControl_Online::Cancel_monster() { hub::CancelMonsterAction(*this); }
void UIControl_Online::PauseGame() { hub::PauseAction(*this); }
void UIControl_Online::ContinueGame() { hub::ContinueAction(*this); }

void UIControl_Online::ReloadGame() {
    Time::SetTimeScale(1);
    hub::LoadStartScene();
}

}  // namespace drav
