#pragma once

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/net/net_view.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

class Camera;

/// The name label over an online player: no chatter, always turned to read from this
/// peer's camera. With `first` clear, the player's own peer hides it (nobody reads the
/// label over their own head). The owner streams `first` to the other peers.
class ShowDescriptionOnline : public Component, public StreamedState {
  public:
    Ref<NetView> netView;    ///< The player's networked object.
    Ref<GameObject> target;  ///< The camera to face: this peer's own player's "Camera/Main Camera".
    Vector3 relativePos;     ///< Last direction from the label to `target`.
    Quaternion rotation;     ///< Last facing rotation.
    Ref<Camera> MainCam;     ///< Not used.
    bool first = true;       ///< Clear: the owner's peer hides the label.
    float timer = 7;         ///< Not read.

    /// How often, at most, the label looks again for this peer's camera while it has none.
    static constexpr float kLookAgainEvery = 1;

    /// Creation step: hides the owner's own label when `first` is clear and finds the
    /// camera to face.
    void Awake() override;
    /// Per-frame step: turns the label toward the camera.
    void Update() override;
    /// The stream: `first` from the owner; the other peers store it.
    void SerializeState(net::StateStream& stream) override;

  private:
    /// Takes the camera of this peer's own player; until that player is there, the camera
    /// of the first player, as a stand-in.
    void FindTarget();
    bool ownTarget_ = false;
    float lookAgain_ = 0;
};

}  // namespace drav
