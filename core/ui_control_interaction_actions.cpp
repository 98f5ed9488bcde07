// The interaction actions of both hub classes. UIControl carries the online branches:
// where online play sends a remote call to every peer and stops, the single-player steps
// do not run on that copy. UIControl_Online has no online play.

#include "core/hub_steps.h"
#include "core/interaction_actions.h"
#include "core/ui_control.h"
#include "core/ui_control_online.h"
#include "platform/scene/time.h"

namespace drav {

void UIControl::take() {
    // Online, the owner's copy sends "takeOnline" with a roll for an ammunition box (its
    // receiver grants on every peer, then hub::AmmoBoxTaken runs here) and "takeCoins"
    // with two rolls for a coin box, instead of the grants below.
    hub::TakeAction(*this);
}

void UIControl::takeCoins(int /*unused*/, int coins) { hub::CoinBoxGrant(*this, coins); }

void UIControl::Attention() {
    if (online) {
        // "Attection_online" goes to every peer here, and its receiver starts the
        // sequence on each copy of this player.
        return;
    }
    hub::AttentionAction(*this);
}

void UIControl::Cancel_monster() {
    if (online && LocallyOwned()) {
        // "Cancel_monster_online" goes to every peer here and fights back on each copy.
        return;
    }
    hub::CancelMonsterAction(*this);
}

void UIControl::Cancel() { hub::CancelAction(*this); }
void UIControl::PainSound() { hub::PainCry(*this); }
void UIControl::AIComand() { hub::SquadCommandAction(*this); }
void UIControl::switchRadar() { hub::SwitchRadarAction(*this); }

void UIControl::PauseGame() {
    if (online && LocallyOwned()) {
        // "PauseGameOnline" with the player object's name goes to every peer here.
        return;
    }
    hub::PauseAction(*this);
}

void UIControl::ContinueGame() {
    if (online) {
        // The owner whose player paused the game (`NamePause`) sends "ContinueGameOnline"
        // to every peer here; no other online copy continues by itself.
        return;
    }
    hub::ContinueAction(*this);
}

void UIControl::ReGame() { hub::LoadStartScene(); }

void UIControl::ReloadGame() {
    // Online, the peer leaves the networking service here, so it drops out of its room.
    Time::SetTimeScale(1);
    hub::LoadStartScene();
}

void UIControl_Online::take() { hub::TakeAction(*this); }
void UIControl_Online::Attention() { hub::AttentionAction(*this); }
void UIControl_Online::Cancel_monster() { hub::CancelMonsterAction(*this); }
void UIControl_Online::Cancel() { hub::CancelAction(*this); }
void UIControl_Online::PainSound() { hub::PainCry(*this); }
void UIControl_Online::AIComand() { hub::SquadCommandAction(*this); }
void UIControl_Online::switchRadar() { hub::SwitchRadarAction(*this); }
void UIControl_Online::PauseGame() { hub::PauseAction(*this); }
void UIControl_Online::ContinueGame() { hub::ContinueAction(*this); }
void UIControl_Online::ReGame() { hub::LoadStartScene(); }

void UIControl_Online::ReloadGame() {
    Time::SetTimeScale(1);
    hub::LoadStartScene();
}

}  // namespace drav
