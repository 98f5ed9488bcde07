#pragma once

#include "platform/net/net_view.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

class Text;

/// The downed panel of an online player (the hub's `DeadPause`). While it is shown, the
/// peer that owns the player counts 20 s down and then sends "rescue": the player gets up
/// by itself with full health. When both players are down at once, that peer's game ends:
/// it leaves the room and returns to the start-up scene.
class PauseDead : public Component, public StreamedState {
  public:
    Ref<NetView> netView;        ///< The player's networked object.
    bool test = false;           ///< Carried by the state stream.
    float timer = 20;            ///< Seconds left until the player gets up.
    Ref<Text> text;              ///< Shows the whole seconds left.
    Ref<GameObject> UIControl;   ///< The hub object of the player this panel belongs to.
    Ref<GameObject> Player;      ///< That player's object.
    Ref<GameObject> UIControl2;  ///< The other player's hub object, found when first shown.

    /// First shown: finds the other player's hub.
    void Start() override;
    /// The count-down, on the owning peer, and the end when both players are down.
    void Update() override;
    /// Receiver of "rescue": the player is up again.
    void rescue();
    /// The stream: `test`.
    void SerializeState(net::StateStream& stream) override;
};

}  // namespace drav
