#pragma once

#include "platform/net/net_view.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

#include <vector>

namespace drav {

/// The loadout of an online player: its owner's peer sends the three stored shop choices
/// to every peer, so that every copy of the player holds the same weapons, then switches
/// to the next owned kind; once the room has held two players for 5 s it sends them again
/// for the player who came second.
class WeaponReady : public Component, public StreamedState {
  public:
    int pistol = 0;                        ///< Not read.
    int test = 0;                          ///< Carried by the state stream.
    Ref<NetView> netView;                  ///< Own networked object, found when created.
    Ref<GameObject> UI;                    ///< The player's hub object.
    std::vector<Ref<GameObject>> Weapons;  ///< The models in hand, by slot 0 to 21.
    std::vector<Ref<GameObject>> T_R;      ///< Slides of the single pistols.
    std::vector<Ref<GameObject>> T_R2;     ///< Right-hand slides of the paired pistols.
    std::vector<Ref<GameObject>> T_L;      ///< Left-hand slides of the paired pistols.
    bool weapon_ready = false;             ///< The delayed repeat has been done.
    float timer = 0;                       ///< Seconds since the room had two players.

    /// Creation, with the player in place: the owner sends its loadout.
    void Start() override;
    /// The repeat 5 s after the room first holds two players.
    void Update() override;

    /// Receiver of "SelectPistol": rows 0 to 8 of the shop (one or two pistols).
    void SelectPistol(int pistol);
    /// Receiver of "SelectAvtomat": rows 9 to 14.
    void SelectAvtomat(int pistol);
    /// Receiver of "SelectShotgun": rows 15 and 16.
    void SelectShotgun(int pistol);
    /// Receiver of "Switch": the hub's weapon switch.
    void Switch();

    /// The stream: `test`.
    void SerializeState(net::StateStream& stream) override;

  private:
    /// Sends the stored choices; `all` also sends the automatic and shotgun when none.
    void SendLoadout(bool all);
    /// Writes shop row `number` into the hub.
    void Apply(int number);
};

}  // namespace drav
