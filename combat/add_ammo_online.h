#pragma once

#include "platform/net/net_view.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

/// A pickup of online play (a box a dead online monster drops): the pickup rule of
/// AddAmmo for each of the two players, each with its own hub. Unless `NoDestroy`, it
/// expires after 30 s.
class AddAmmoOnline : public Component, public StreamedState {
  public:
    int type_ammo = 1;           ///< The code handed to the take action: 1 ammunition, 100 coins.
    Ref<GameObject> UIControl;   ///< This peer's first player's hub object.
    Ref<GameObject> Player;      ///< This peer's first player.
    Ref<GameObject> UIControl2;  ///< The other player's hub object.
    Ref<GameObject> Player2;     ///< The other player.
    bool NoDestroy = false;      ///< The pickup does not expire; carried by the stream.
    Ref<NetView> netView;        ///< Own networked object, found at start.

    /// Finds the two players and their hubs; schedules the expiry.
    void Start() override;
    /// The pickup rule for each player.
    void Update() override;
    /// The stream: `NoDestroy`.
    void SerializeState(net::StateStream& stream) override;
};

}  // namespace drav
