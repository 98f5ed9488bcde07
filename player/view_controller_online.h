#pragma once

#include "platform/net/net_view.h"
#include "player/view_controller.h"

namespace drav {

/// The look of an online player: the owner's peer turns its player with the touches at
/// once, as ViewController does, and tells every peer the new pitch and yaw. Other peers
/// take the yaw only (a copy stands upright) and hand it to the movement's glide.
class ViewController_Online : public ViewController, public StreamedState {
  public:
    Ref<NetView> netView_2;  ///< Own networked object, found at start.

    /// How often, at most, a changed turn goes to the other peers (per second).
    static constexpr float kTurnRate = 20;

    /// Finds the networked object before anything else of the player starts.
    void Awake() override;
    /// Owner: the touch scan and the turn, applied here at once and sent to the others.
    void Update() override;

    /// Receiver of "UpdateRotOn": (pitch, yaw, 0) in degrees.
    void UpdateRotOn(Vector3 rot);

    /// The stream: `viewSpeed` from the owner.
    void SerializeState(net::StateStream& stream) override;

    /// True on the peer that owns the player (and offline).
    bool Mine() const;

  private:
    Quaternion sent_{0, 0, 0, 0};
    float sendTimer_ = 0;
};

}  // namespace drav
