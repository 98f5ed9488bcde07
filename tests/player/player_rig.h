#pragma once

#include "core/ui_control.h"
#include "player/move_controller.h"
#include "tests/player/touch_rig.h"

#include "platform/anim/animation_player.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"

#include <string>
#include <vector>

namespace drav::test {

/// The whole player: a ground box, the movement joystick and the sprint button on the
/// canvas, the level hub with its buttons (fields only: its own step is off), and the
/// player's character controller, animation player and `MoveController`.
class PlayerRig : public TouchRig {
  protected:
    PlayerRig() {
        GameObject& ground = scene.CreateObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().size = {400, 1, 400};

        moveBg = &MakeImage(scene, "MoveJoystick", *canvas, {kJoySize, kJoySize});
        MakeImage(scene, "Knob", *moveBg, {80, 80});
        runBtn = &MakeImage(scene, "Run", *canvas, {120, 120});
        runBtn->SetActive(false);
        for (const char* name : {"Switch", "Ready", "Fire", "Reload"})
            buttons.push_back(&MakeImage(scene, name, *canvas, {100, 100}));

        ui = &scene.CreateObject("UI");
        hub = &ui->AddComponent<UIControl>();
        hub->SetEnabled(false);
        hub->btn_switch = buttons[0];
        hub->btn_ready = buttons[1];
        hub->btn_F = buttons[2];
        hub->btn_R = buttons[3];
        hub->player = player;

        controller = &player->AddComponent<CharacterController>();
        controller->center = {0, 1, 0};
        anim = &player->AddComponent<AnimationPlayer>();
        move = &player->AddComponent<MoveController>();
        move->gravity = 0.5f;
        move->moveJoystickObj = moveBg;
        move->vi = moveBg;
        move->run = runBtn;
        move->UIControl = ui;
    }

    /// Names of the animation states played on the player since the last call.
    std::vector<std::string> TakeStates() {
        std::vector<std::string> out;
        for (const PlayedState& s : anim->history()) out.push_back(s.state);
        anim->ClearHistory();
        return out;
    }
    /// Lets the player settle on the ground.
    void Settle() { engine.Run(3, kFrame); }

    GameObject* moveBg = nullptr;
    GameObject* runBtn = nullptr;
    std::vector<GameObject*> buttons;  // switch, ready, fire, reload
    GameObject* ui = nullptr;
    UIControl* hub = nullptr;
    CharacterController* controller = nullptr;
    AnimationPlayer* anim = nullptr;
    MoveController* move = nullptr;
};

}  // namespace drav::test
