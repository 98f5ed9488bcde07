#include "player/move_controller_online.h"

#include "core/level_hub.h"
#include "platform/anim/animation_player.h"
#include "platform/kit/scene_kit.h"
#include "platform/physics/character_controller.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic_raycaster.h"

namespace drav {

double MoveController_Online::Now() { return Engine::Current().time().unscaledTime; }

bool MoveController_Online::Mine() const {
    const NetView* view = netView.get();
    return !view || view->isMine();
}

void MoveController_Online::Awake() { netView = gameObject().GetComponent<NetView>(); }

void MoveController_Online::Start() {
    if (!Mine()) HideRemoteInterface();
    MoveController::Start();
}

void MoveController_Online::HideRemoteInterface() {
    for (const Ref<GameObject>* o : {&MainCamera, &Radar, &RadarLine, &RadarBG, &UI_btn_ready,
                                     &UI_btn_run, &UI_btn_switch, &ammo, &pulse})
        kit::ShowIfAny(*o, false);
    GameObject* ui = UIControl.get();
    if (!ui) return;
    if (auto* canvas = ui->GetComponent<Canvas>()) canvas->SetEnabled(false);
    if (auto* scaler = ui->GetComponent<CanvasScaler>()) scaler->SetEnabled(false);
    if (auto* raycaster = ui->GetComponent<GraphicRaycaster>()) raycaster->SetEnabled(false);
}

void MoveController_Online::Update() {
    if (!Mine()) {
        // Only the owner's knock-back moves the player; here it only turns the direction.
        if (addforce) KnockBack();
        Glide();
        return;
    }
    if (active_walk) {
        touchScan_ = true;
        MoveController::Update();
        touchScan_ = false;
    } else if (addforce) {
        // A downed player's rescue pushes it back on its feet.
        KnockBack();
        if (CharacterController* cc = controller.get()) cc->Move(moveDirection);
    }
    // The position goes out at the stream's pace, unchanged or not: a copy that misses
    // one update gets the next a moment later.
    sendTimer_ += Time::unscaledDeltaTime();
    if (sendTimer_ >= 1 / kPositionRate) {
        sendTimer_ = 0;
        if (NetView* view = netView.get()) view->RPC("interes", transform().localPosition());
    }
}

void MoveController_Online::PlayWalkState(bool starting) {
    LevelHub* hub = Hub();
    NetView* view = netView.get();
    if (!touchScan_ || !hub || !view) {
        MoveController::PlayWalkState(starting);  // stops by MoveStopNow play here only
        return;
    }
    view->RPC(starting ? "animatedP" : "animatedP_Off", hub->type_weapon);
}

void MoveController_Online::interes(Vector3 pos_red) {
    if (Mine()) {
        transform().SetLocalPosition(pos_red);
        return;
    }
    received_ = pos_red;
    motion_.Push(Now(), received_, haveYaw_ ? receivedYaw_ : transform().eulerAngles().y);
}

void MoveController_Online::ReceivedYaw(float yaw) {
    receivedYaw_ = yaw;
    haveYaw_ = true;
    // A turn joins the position that came in the same frame; one that comes between two
    // positions goes with the next (they come 20 times a second). An update of its own
    // would hold the copy on the old spot for a frame and then make it catch up: a player
    // who walked and turned juddered.
    if (motion_.size() > 0 && motion_.NewestTime() >= Now()) motion_.Push(Now(), received_, yaw);
}

void MoveController_Online::Glide() {
    MotionBuffer::Pose pose;
    if (!motion_.Sample(Now(), pose)) return;
    transform().SetLocalPosition(pose.position);
    transform().SetRotation(Quaternion::Euler(0, pose.yaw, 0));
}

void MoveController_Online::animatedP(int type_weapon) {
    if (const char* state = WalkState(type_weapon, true))
        if (auto* anim = gameObject().GetComponent<AnimationPlayer>()) anim->Play(state);
}

void MoveController_Online::animatedP_Off(int type_weapon) {
    if (const char* state = WalkState(type_weapon, false))
        if (auto* anim = gameObject().GetComponent<AnimationPlayer>()) anim->Play(state);
}

void MoveController_Online::MoveD(Vector3 /*moveDirection*/) {}

void MoveController_Online::SerializeState(net::StateStream& stream) {
    stream.Serialize(moveSpeed);
}

}  // namespace drav
