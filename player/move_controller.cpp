#include "player/move_controller.h"

#include "core/level_hub.h"
#include "platform/kit/scene_kit.h"
#include "player/joystick_parts.h"
#include "player/move_joystick.h"

#include "platform/anim/animation_player.h"
#include "platform/log/log.h"
#include "platform/physics/character_controller.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

#include <spdlog/fmt/fmt.h>

namespace drav {

namespace jp = joystick_parts;

namespace {

// The walking states of the held weapon, by weapon kind.
struct WalkStates {
    const char* starts;
    const char* ends;
};
constexpr WalkStates kWalkStates[] = {
    {"Pistol_run_on", "Pistol_run_off"},
    {"Pistol_two_run_Go_On", "Pistol_two_run_Go_Off"},
    {"Avtomat_run_on", "Avtomat_run_off"},
    {"Shotgun_run_on_01", "Shotgun_run_off"},
};

// The knock-back push (x, z) by the player's yaw in [0, 360): one unit per frame against
// the way the player faces, by octant. Each octant reaches up to where the next begins,
// so every yaw is pushed.
Vector2 KnockBackPush(float yaw) {
    if (yaw <= 44) return {0, -1};
    if (yaw < 90) return {-1, -1};
    if (yaw < 135) return {-1, 0};
    if (yaw < 180) return {-1, 1};
    if (yaw < 225) return {1, 1};
    if (yaw < 315) return {1, 0};
    return {1, -1};
}

bool Lifted(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

}  // namespace

LevelHub* MoveController::Hub() const { return kit::ComponentIfAny<LevelHub>(UIControl); }

void MoveController::Start() {
    jp::Find(moveJoystickObj, viewJoystickStick, joystickImg, stickImg);
    controller = gameObject().GetComponent<CharacterController>();
    if (CharacterController* cc = controller.get()) cc->Move(Vector3::zero());
}

void MoveController::Update() {
    if (addforce) KnockBack();

    if (active_walk) {
        CharacterController* cc = controller.get();
        for (const Touch& t : Input::touches()) {
            touch = t;
            if (TouchOnUiElement_move(vi, touch.position) || mayViewJoystick_move) {
                // The movement finger is let go when it lifts or is cancelled, on the
                // ground or in the air, so a lost touch never keeps the joystick claimed.
                if (Lifted(touch.phase) && touch.fingerId == touchNumber) {
                    UpdateTouch_move(touch.fingerId, touch.phase, touch.position);
                    moveDirection = Vector3::zero();
                }
            } else if (touch.phase == TouchPhase::Began) {
                mayViewJoystick_move = true;
                touchNumber = touch.fingerId;
            }
            // The stick follows the finger only while the player stands on something.
            if (mayViewJoystick_move && touch.fingerId == touchNumber && cc && cc->isGrounded())
                UpdateTouch_move(touch.fingerId, touch.phase, touch.position);
        }
    }

    if (stickPosition_move != Vector2{} && mayViewJoystick_move) {
        // The full rotation: a pitched player also walks up or down.
        Vector3 local(stickPosition_move.x, 0, stickPosition_move.y);
        moveDirection =
            transform().rotation() * local * static_cast<float>(moveSpeed) * Time::deltaTime();
    }

    moveDirection.y -= gravity;
    if (CharacterController* cc = controller.get()) cc->Move(moveDirection);
}

void MoveController::KnockBack() {
    Vector2 push = KnockBackPush(transform().eulerAngles().y);
    moveDirection = {push.x, moveDirection.y, push.y};

    addforcetimer += Time::deltaTime();
    if (addforcetimer >= 0.1f) {
        addforce = false;
        addforcetimer = 0;
        moveDirection = {0, moveDirection.y, 0};
    }
}

void MoveController::UpdateTouch_move(int /*num*/, TouchPhase phase, Vector2 position) {
    Vector2 size = jp::SizeOf(joystickImg);
    switch (phase) {
        case TouchPhase::Began: {
            Vector2 corner = jp::PlaceUnder(moveJoystickObj, position, size);
            x0Bg_move = corner.x;
            y0Bg_move = corner.y;
            stickPosition_move = {};
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            // Twenty times the travel from the touch-down point in background sizes: a
            // travel of a twentieth of the background already gives a full stick.
            stickPosition_move = jp::StickOf(position, {x0Bg_move, y0Bg_move}, size, 20);
            LevelHub* hub = Hub();
            bool raised = hub && hub->ready_ok;
            // Walking starts on a push forward or to the right only.
            if (anim_walk && !raised &&
                (stickPosition_move.x > 0.1f || stickPosition_move.y > 0.1f)) {
                PlayWalkState(true);
                anim_walk = false;
                if (hub) {
                    kit::ShowIfAny(hub->btn_switch, false);
                    kit::ShowIfAny(hub->btn_ready, false);
                    kit::ShowIfAny(hub->btn_F, false);
                    kit::ShowIfAny(hub->btn_R, false);
                }
            }
            if (!raised && (stickPosition_move.x > 3 || stickPosition_move.y > 3))
                kit::ShowIfAny(run, true);
            if (stickPosition_move.magnitude() > 1)
                stickPosition_move = stickPosition_move.normalized();
            jp::PlaceKnob(stickImg, stickPosition_move, size);
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            Release();
            break;
    }
}

void MoveController::Release() {
    jp::PlaceKnob(stickImg, {}, {});
    if (mayViewJoystick_move && !anim_walk) {
        PlayWalkState(false);
        anim_walk = true;
        kit::ShowIfAny(run, false);
        LevelHub* hub = Hub();
        if (hub) {
            int owned = int(hub->Pistol) + int(hub->Avtomat) + int(hub->Shotgun);
            kit::ShowIfAny(hub->btn_switch, owned >= 2);
            kit::ShowIfAny(hub->btn_ready, true);
        }
        if (begin_now) {
            // The sprint of this touch is over.
            begin_now = false;
            moveSpeed = 8;
            if (hub) {
                kit::ShowIfAny(hub->btn_ready, true);
                hub->ready_ok = false;
            }
        }
    }
    mayViewJoystick_move = false;
    stickPosition_move = {};
    moveDirection = Vector3::zero();
}

const char* MoveController::WalkState(int kind, bool starting) {
    if (kind < 0 || kind > 3) return nullptr;
    const WalkStates& s = kWalkStates[kind];
    return starting ? s.starts : s.ends;
}

void MoveController::PlayWalkState(bool starting) {
    LevelHub* hub = Hub();
    const char* state = hub ? WalkState(hub->type_weapon, starting) : nullptr;
    if (!state) return;
    if (AnimationPlayer* anim = gameObject().GetComponent<AnimationPlayer>()) anim->Play(state);
}

bool MoveController::TouchOnUiElement_move(const Ref<GameObject>& /*element*/,
                                           Vector2 position) const {
    return position.x >= static_cast<float>(Screen::width() / 2);
}

void MoveController::MoveStopNow() { Release(); }

void MoveController::stop_run() {
    mayViewJoystick_move = false;
    kit::ShowIfAny(run, false);
    stickPosition_move = {};
    moveDirection = Vector3::zero();
    jp::PlaceKnob(stickImg, {}, {});
    if (LevelHub* hub = Hub()) hub->ready_ok = false;
}

void MoveController::Player_Attack() {
    moveDirection.x -= 10;
    moveDirection.x += 10;
    Log::Info(
        fmt::format("({:.2f}, {:.2f}, {:.2f})", moveDirection.x, moveDirection.y, moveDirection.z));
}

}  // namespace drav
