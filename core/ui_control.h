#pragma once

#include "core/level_hub.h"
#include "platform/math/vector3.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/ref.h"

#include <string>
#include <vector>

namespace drav {

class NetView;

/// The level hub on the object "UI" of the level and of each online player: the shared
/// state of LevelHub plus online play (its networked object, the downed panel, the named
/// pause) and the five auto-aim rays. Online, where the hub is locally owned, its
/// handlers also tell every peer what the player did.
class UIControl : public LevelHub {
  public:
    bool online = false;               ///< True in the online scene.
    Ref<NetView> netView;              ///< The hub's networked object; answers the ownership test.
    Ref<GameObject> DeadPause;         ///< Downed panel of online play (PauseDead).
    Ref<GameObject> Pain;              ///< Pain overlay ("Pain_Now").
    Ref<GameObject> see_target;        ///< Origin of auto-aim ray 1.
    Ref<GameObject> see_target2;       ///< Origin of ray 2.
    Ref<GameObject> see_target3;       ///< Origin of ray 3.
    Ref<GameObject> see_target4;       ///< Origin of ray 4.
    Ref<GameObject> see_target5;       ///< Origin of ray 5.
    RaycastHit hit;                    ///< Last hit of ray 1.
    RaycastHit hit2;                   ///< Last hit of ray 2.
    RaycastHit hit3;                   ///< Last hit of ray 3.
    RaycastHit hit4;                   ///< Last hit of ray 4.
    RaycastHit hit5;                   ///< Last hit of ray 5.
    std::vector<Vector3> tester;       ///< Five ray directions, item N-1 local to origin N.
    bool see = false;                  ///< Ray 1 holds a monster.
    bool see2 = false;                 ///< Ray 2 holds a monster.
    bool see3 = false;                 ///< Ray 3 holds a monster.
    bool see4 = false;                 ///< Ray 4 holds a monster.
    bool see5 = false;                 ///< Ray 5 holds a monster.
    Ref<GameObject> Monster_selected;  ///< The monster the auto-aim holds; null when none.
    Ref<GameObject> Btn_continue;      ///< Continue button of the pause panel.
    Ref<GameObject> text_pause;        ///< Pause panel text.
    Ref<GameObject> Btn_Pause;         ///< Pause button.
    float AutoTargets = 0;             ///< Hold time left of ray 1.
    float AutoTargets2 = 0;            ///< Hold time left of ray 2.
    float AutoTargets3 = 0;            ///< Hold time left of ray 3.
    float AutoTargets4 = 0;            ///< Hold time left of ray 4.
    float AutoTargets5 = 0;            ///< Hold time left of ray 5.
    std::string NamePause;             ///< Player whose owner paused the online game.

    /// The ready button: raises the weapon, turning the view to a monster the auto-aim
    /// holds, or lowers it (which starts the shot lockout).
    void READY() override;
    void FIRE() override;
    void fire_nows() override;
    void fire_stop() override;
    void RELOAD() override;
    void RUN() override;
    void switchweapon() override;
    void Start_now_anim() override;

    void take() override;
    /// Grants a coin box with the coin roll `coins`; `unused` is not read.
    void takeCoins(int unused, int coins);
    void Attention() override;
    void Cancel_monster() override;
    void Cancel() override;
    void PainSound() override;
    void AIComand() override;
    void switchRadar() override;
    void PauseGame() override;
    void ContinueGame() override;
    void ReGame() override;
    void ReloadGame() override;

    /// Creation step: finds "Language" and "Settings".
    void Awake() override;
    /// Per-frame step: auto-aim, then the steps both hub classes share.
    void Update() override;

    /// Single-player always; online, the local peer owns netView.
    bool LocallyOwned() const override;
    void PlayerDeath() override;
    void LocalPlayerDeath() override;

  private:
    /// Step 1 of the per-frame step: the five rays and the monster they select.
    void AutoAim();
};

}  // namespace drav
