#pragma once

#include "platform/net/motion_buffer.h"
#include "platform/net/net_view.h"
#include "player/move_controller.h"

namespace drav {

/// The movement of an online player: the owner's peer reads the touches and walks the
/// player as MoveController does, then tells every peer where the player stands and which
/// walking state to play. On the other peers the copy only follows: it glides through the
/// positions and turns it receives a short moment behind them (never snapping from one
/// update to the next) and keeps its player's interface hidden and deaf to touches.
class MoveController_Online : public MoveController, public StreamedState {
  public:
    Ref<NetView> netView;        ///< Own networked object, found at start.
    Ref<GameObject> Pain;        ///< Not read.
    Ref<GameObject> MainCamera;  ///< The player's camera.
    Ref<GameObject> Radar;       ///< The player's radar display.
    Ref<GameObject> RadarLine;
    Ref<GameObject> RadarBG;
    Ref<GameObject> UI_btn_ready;   ///< Raise button.
    Ref<GameObject> UI_btn_run;     ///< Sprint button.
    Ref<GameObject> UI_btn_switch;  ///< Switch button.
    Ref<GameObject> ammo;           ///< Ammunition text.
    Ref<GameObject> pulse;          ///< Crosshair pulse.

    /// How often the owner tells the others where its player stands (per second).
    static constexpr float kPositionRate = 20;

    /// Finds the networked object before anything else of the player starts.
    void Awake() override;
    /// A copy of another peer's player hides its camera and interface; then as offline.
    void Start() override;
    /// Owner: knock-back, touches, walking and the position for the others. Copies:
    /// knock-back of the direction only, and the glide toward the received motion.
    void Update() override;

    /// Receiver of "interes": the player's position on its owner's peer.
    void interes(Vector3 pos_red);
    /// Receiver of "animatedP": the walking-start state of weapon kind `type_weapon`.
    void animatedP(int type_weapon);
    /// Receiver of "animatedP_Off": the walking-end state of weapon kind `type_weapon`.
    void animatedP_Off(int type_weapon);
    /// Does nothing.
    void MoveD(Vector3 moveDirection);
    /// The turn of the player on its owner's peer, for a copy's glide (yaw in degrees).
    void ReceivedYaw(float yaw);

    /// The stream: `moveSpeed` from the owner.
    void SerializeState(net::StateStream& stream) override;

    /// True on the peer that owns the player (and offline).
    bool Mine() const;
    /// The copy's glide (for tests and measurements).
    const MotionBuffer& motion() const { return motion_; }

  protected:
    void PlayWalkState(bool starting) override;

  private:
    /// Hides the camera and the interface of another peer's player.
    void HideRemoteInterface();
    /// The copy follows the motion received, a short moment behind it.
    void Glide();
    static double Now();

    MotionBuffer motion_;
    Vector3 received_;
    float receivedYaw_ = 0;
    bool haveYaw_ = false;
    bool touchScan_ = false;  // the walking states of the touch scan go to every peer
    float sendTimer_ = 0;
};

}  // namespace drav
