#pragma once

#include "core/hub_actions.h"

namespace drav {

/// A level hub without online play, which a scene may attach to "UI" in place of
/// UIControl: the shared fields of LevelHub only, no auto-aim, a heartbeat that plays even
/// on a hidden indicator, a grabbing monster that drains 2 health per second, and a death
/// that is always the single-player one. `LANG` and `SettingGame` come from the scene.
class UIControl_Online : public HubActions {
  public:
    /// Per-frame step: health, attention, dialog, switch, clock, fire, countdown,
    /// lockouts, camera glide, the left-hand pistol's delayed shot.
    void Update() override;

    /// The ready button: raises or lowers the weapon (no auto-aim turn).
    void READY() override;
    void FIRE() override;
    void RELOAD() override;
    void RUN() override;
    void switchweapon() override;

    /// Ammunition and coins are always granted here.
    void take() override;
    void Attention() override;
    void Cancel_monster() override;
    void PauseGame() override;
    void ContinueGame() override;
    void ReloadGame() override;

    /// Always true: there is no networked object to own.
    bool LocallyOwned() const override { return true; }
    /// Always the single-player death sequence.
    void PlayerDeath() override;
    void LocalPlayerDeath() override;
    /// There is no pain overlay on this hub.
    void FlashPain() override {}
};

}  // namespace drav
