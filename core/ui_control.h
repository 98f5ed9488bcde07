#pragma once

#include "core/hub_actions.h"
#include "platform/math/vector3.h"
#include "platform/net/net_view.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/ref.h"

#include <string>
#include <vector>

namespace drav {

class NetView;

/// The level hub on the object "UI" of the level and of each online player: the shared
/// state of LevelHub and the handlers of HubActions, plus online play (its networked object, the
/// downed panel, the named pause) and the five auto-aim rays. Online, where the hub is locally
/// owned, its handlers also tell every peer what the player did.
class UIControl : public HubActions, public StreamedState {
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
    void RELOAD() override;
    void RUN() override;
    void switchweapon() override;

    void take() override;
    /// Grants a coin box with the coin roll `coins`; `unused` is not read.
    void takeCoins(int unused, int coins);
    void Attention() override;
    void Cancel_monster() override;
    void PauseGame() override;
    void ContinueGame() override;
    void ReloadGame() override;

    /// Creation step: finds "Language" and "Settings".
    void Awake() override;
    /// Per-frame step: auto-aim, then the steps both hub classes share.
    void Update() override;

    // ---- online play: receivers of the remote calls, run on every peer's copy of the
    // sending player's hub (the sender's own copy at once, inside the send) ----
    /// The shot of kind `type_weapon`: its state, the slide's clip and the weapon's ray.
    void FIRE_Online(int type_weapon);
    /// The raise (`ready` not 0) or lower state of kind `type_weapon`.
    void READY_online(int type_weapon, int ready);
    /// The reload state and slide clips of kind `type_weapon`.
    void RELOAD_Online(int type_weapon);
    /// The sprint, on the owning peer only.
    void RUN_Online(int type_weapon);
    /// The switch from kind `type_weapon_2`; the new models show at once.
    void switchweapon_online(int type_weapon_2);
    /// The ammunition box for the roll `random_ammo_type` (a roll outside 1..100 or for a
    /// kind not owned is rolled again).
    void takeOnline(int random_ammo_type);
    /// A monster grabs this player: the attention sequence on this copy.
    void Attection_online();
    /// This player fights back while held.
    void Cancel_monster_online();
    /// This player went down: movement and look stop and the downed panel shows.
    void DeadHands();
    /// Pauses every hub of this peer, naming the player who paused.
    void PauseGameOnline(std::string NamePause_ok);
    /// Continues every hub of this peer.
    void ContinueGameOnline();
    /// The pause of this hub: its panel, the continue button for the pausing player only.
    void PauseGameOnline2();
    /// The continue of this hub.
    void ContinueGameOnline2();
    /// The stream: `online`.
    void SerializeState(net::StateStream& stream) override;

    /// Single-player always; online, the local peer owns netView.
    bool LocallyOwned() const override;
    /// Online, the owner's copy sends "DeadHands" to every peer instead of the
    /// single-player end.
    void PlayerDeath() override;
    void LocalPlayerDeath() override;
    void FlashPain() override;

  private:
    /// Step 1 of the per-frame step: the five rays and the monster they select.
    void AutoAim();
    /// Sends a remote call of this hub to every peer; false without a networked object.
    template <class... A>
    bool Send(const std::string& method, const A&... args);
    /// The name of this hub's player object.
    std::string PlayerName() const;
    bool deadSent_ = false;  // this downing's "DeadHands" went out
};

}  // namespace drav
