#pragma once

// A small level for the player controls: a ground box, a full-screen canvas with the two
// floating joysticks and the sprint button, the level hub with its buttons, and the
// player with its character controller, animation player and both touch controllers.
// The screen is 1281 × 721 pixels, so its integer middle is x = 640, y = 360.

#include "core/ui_control.h"
#include "player/move_controller.h"
#include "player/view_controller.h"
#include "platform/anim/animation_player.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace drav::test {

inline constexpr int kScreenW = 1281;
inline constexpr int kScreenH = 721;
inline constexpr int kMidX = kScreenW / 2;  // 640: taken by neither controller
inline constexpr float kFrame = 0.02f;
inline constexpr float kJoySize = 200;  // both joystick backgrounds are 200 × 200

/// A settings store in a fresh temporary folder, removed afterwards.
class TempStore {
public:
    explicit TempStore(Engine& engine) {
        std::string pattern = (std::filesystem::temp_directory_path() / "drav-player-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        dir_ = pattern;
        engine.Service<PrefsService>().Open(dir_);
    }
    ~TempStore() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

private:
    std::filesystem::path dir_;
};

/// A widget under `parent` with a RectTransform of `size` and an image.
inline GameObject& MakeImage(Scene& scene, std::string name, GameObject& parent, Vector2 size) {
    GameObject& obj = scene.CreateObject(std::move(name), &parent);
    obj.AddComponent<RectTransform>().sizeDelta = size;
    obj.AddComponent<Image>();
    return obj;
}

class PlayerRig : public testing::Test {
protected:
    PlayerRig() {
        engine.SetInputBackend(&input);
        input.SetScreen(kScreenW, kScreenH);

        GameObject& ground = scene.CreateObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().size = {400, 1, 400};

        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        moveBg = &MakeImage(scene, "MoveJoystick", canvas, {kJoySize, kJoySize});
        moveKnob = &MakeImage(scene, "Knob", *moveBg, {80, 80});
        viewBg = &MakeImage(scene, "ViewJoystick", canvas, {kJoySize, kJoySize});
        viewKnob = &MakeImage(scene, "Knob", *viewBg, {80, 80});
        runBtn = &MakeImage(scene, "Run", canvas, {120, 120});
        runBtn->SetActive(false);
        for (const char* name : {"Switch", "Ready", "Fire", "Reload"})
            buttons.push_back(&MakeImage(scene, name, canvas, {100, 100}));

        ui = &scene.CreateObject("UI");
        hub = &ui->AddComponent<UIControl>();
        hub->SetEnabled(false);  // only its fields take part here
        hub->btn_switch = buttons[0];
        hub->btn_ready = buttons[1];
        hub->btn_F = buttons[2];
        hub->btn_R = buttons[3];

        player = &scene.CreateObject("Player");
        player->tag = "Player";
        CharacterController& cc = player->AddComponent<CharacterController>();
        cc.center = {0, 1, 0};
        controller = &cc;
        anim = &player->AddComponent<AnimationPlayer>();
        move = &player->AddComponent<MoveController>();
        move->gravity = 0.5f;
        move->moveJoystickObj = moveBg;
        move->vi = moveBg;
        move->run = runBtn;
        move->UIControl = ui;
        view = &player->AddComponent<ViewController>();
        view->viewJoystickObj = viewBg;
        hub->player = player;
    }

    /// Knob's anchored position of a joystick background.
    static Vector2 KnobOf(GameObject& bg) {
        return bg.transform().GetChild(0)->gameObject().GetComponent<RectTransform>()->anchoredPosition();
    }
    /// Names of the animation states played on the player since the last call.
    std::vector<std::string> TakeStates() {
        std::vector<std::string> out;
        for (const PlayedState& s : anim->history()) out.push_back(s.state);
        anim->ClearHistory();
        return out;
    }
    /// Fingers down and lifted a frame at a time.
    void Press(int finger, Vector2 at) {
        input.Press(finger, at);
        engine.Step(kFrame);
    }
    void MoveTo(int finger, Vector2 at) {
        input.MoveTo(finger, at);
        engine.Step(kFrame);
    }
    void Release(int finger) {
        input.Release(finger);
        engine.Step(kFrame);
    }
    /// Lets the player settle on the ground.
    void Settle() { engine.Run(3, kFrame); }

    Engine engine;
    TempStore store{engine};
    ScriptedInput input;
    Scene& scene = engine.scene();
    GameObject* moveBg = nullptr;
    GameObject* moveKnob = nullptr;
    GameObject* viewBg = nullptr;
    GameObject* viewKnob = nullptr;
    GameObject* runBtn = nullptr;
    std::vector<GameObject*> buttons;  // switch, ready, fire, reload
    GameObject* ui = nullptr;
    UIControl* hub = nullptr;
    GameObject* player = nullptr;
    CharacterController* controller = nullptr;
    AnimationPlayer* anim = nullptr;
    MoveController* move = nullptr;
    ViewController* view = nullptr;
};

}  // namespace drav::test
