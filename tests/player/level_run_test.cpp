// A headless run of a small level: the briefing camera runs and hands over, the level
// clock starts, one finger walks the player forward while another turns the view, and
// the first-person camera glides to its spot behind the lowered weapon.
#include "core/ui_control.h"
#include "i18n/language.h"
#include "player/look_camera.h"
#include "player/move_controller.h"
#include "player/view_controller.h"
#include "tests/player/touch_rig.h"

#include "platform/anim/animation_player.h"
#include "platform/anim/clip_player.h"
#include "platform/math/mathf.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace drav::test {
namespace {

constexpr float kStep = 0.05f;

class LevelRun : public testing::Test {
  protected:
    LevelRun() {
        engine.SetInputBackend(&input);
        input.SetScreen(kScreenW, kScreenH);

        GameObject& ground = scene.CreateObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().size = {500, 1, 500};
        scene.CreateObject("Language").AddComponent<Language>();

        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& moveBg = MakeImage(scene, "MoveJoystick", canvas, {kJoySize, kJoySize});
        MakeImage(scene, "Knob", moveBg, {80, 80});
        GameObject& viewBg = MakeImage(scene, "ViewJoystick", canvas, {kJoySize, kJoySize});
        MakeImage(scene, "Knob", viewBg, {80, 80});
        GameObject& run = MakeImage(scene, "Run", canvas, {120, 120});
        run.SetActive(false);
        GameObject& menu = scene.CreateObject("UI_MENU");
        scene.CreateObject("Text_Mission", &menu).AddComponent<Text>();

        // The player starts hidden; the briefing camera reveals it.
        player = &scene.CreateObject("Player");
        player->tag = "Player";
        player->AddComponent<CharacterController>().center = {0, 1, 0};
        anim = &player->AddComponent<AnimationPlayer>();
        move = &player->AddComponent<MoveController>();
        move->gravity = 0.2f;
        move->moveJoystickObj = &moveBg;
        move->vi = &moveBg;
        move->run = &run;
        view = &player->AddComponent<ViewController>();
        view->viewJoystickObj = &viewBg;
        GameObject& head = scene.CreateObject("Head", player);
        head.transform().SetLocalPosition({0, 1.6f, 0});
        GameObject& spotBack = scene.CreateObject("Target_back", player);
        spotBack.transform().SetLocalPosition({0, 1.6f, -0.3f});
        GameObject& spotRaised = scene.CreateObject("Target", player);
        spotRaised.transform().SetLocalPosition({0.2f, 1.5f, 0.1f});
        firstPerson = &scene.CreateObject("PlayerCamera", player);
        firstPerson->transform().SetLocalPosition({0, 3, -3});
        player->SetActive(false);

        GameObject& ui = scene.CreateObject("UI");
        hub = &ui.AddComponent<UIControl>();
        hub->player = player;
        hub->level_now = 1;
        hub->Pistol = true;
        hub->Player_Camera = firstPerson;
        hub->Target = &spotRaised;
        hub->Target_back = &spotBack;
        for (const char* name : {"Switch", "Ready", "Fire", "Reload"})
            buttons.push_back(&MakeImage(scene, name, canvas, {100, 100}));
        hub->btn_switch = buttons[0];
        hub->btn_ready = buttons[1];
        hub->btn_F = buttons[2];
        hub->btn_R = buttons[3];
        // The five aiming rays look ahead from the head into the open.
        for (Ref<GameObject>* origin : {&hub->see_target, &hub->see_target2, &hub->see_target3,
                                        &hub->see_target4, &hub->see_target5}) {
            *origin = &head;
            hub->tester.push_back({0, 0, 1});
        }
        move->UIControl = &ui;

        std::vector<GameObject*> squad;
        for (const char* name : {"John", "Mike", "Doni", "Monster", "Monster2"}) {
            squad.push_back(&scene.CreateObject(name));
            squad.back()->SetActive(false);
        }
        GameObject& heli = scene.CreateObject("Vertolet");
        heliClips = &heli.AddComponent<ClipPlayer>();
        GameObject& model = scene.CreateObject("Model");
        model.transform().SetPosition({0, 0, 50});
        GameObject& intro = scene.CreateObject("IntroCamera");
        LookCamera& shot = intro.AddComponent<LookCamera>();
        shot.Model = &model;
        shot.Player = player;
        shot.John = squad[0];
        shot.Mike = squad[1];
        shot.Doni = squad[2];
        shot.monster = squad[3];
        shot.monster_2 = squad[4];
        shot.Vertolet = &heli;
        intro_ = &shot;
    }

    Engine engine;
    TempStore store{engine};
    ScriptedInput input;
    Scene& scene = engine.scene();
    GameObject* player = nullptr;
    GameObject* firstPerson = nullptr;
    AnimationPlayer* anim = nullptr;
    MoveController* move = nullptr;
    ViewController* view = nullptr;
    UIControl* hub = nullptr;
    ClipPlayer* heliClips = nullptr;
    std::vector<GameObject*> buttons;
    Ref<LookCamera> intro_;
};

TEST_F(LevelRun, IntroHandsOverThenOneFingerWalksAndAnotherTurns) {
    // The briefing: 20 s of camera with the player hidden and the level clock stopped.
    engine.Run(400, kStep);
    ASSERT_TRUE(intro_);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(hub->start_game_now);
    EXPECT_EQ(hub->time_game, 0);

    engine.Step(kStep);  // past 20 s: the player, the squad, both monsters ("Normal")
    EXPECT_FALSE(intro_);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(scene.Find("Monster2") != nullptr);
    EXPECT_TRUE(hub->start_game_now);
    EXPECT_EQ(heliClips->history().back().clip, "scene_end");

    engine.Run(20, kStep);  // one second of play on the clock; the player settles
    EXPECT_NEAR(hub->time_game, 20 * kStep, 1e-4f);
    const Vector3 start = player->transform().position();

    // Walking straight ahead at full stick: 8 units a second.
    input.Press(0, {300, 200});
    engine.Step(kStep);
    input.MoveTo(0, {300, 240});
    engine.Run(40, kStep);
    EXPECT_EQ(anim->history().back().state, "Pistol_run_on");
    Vector3 walked = player->transform().position() - start;
    EXPECT_NEAR(walked.z, 40 * 8 * kStep, 0.2f);
    EXPECT_NEAR(walked.x, 0, 0.05f);

    // A second finger on the right half turns the view 10 degrees to the right; the
    // walk follows the new facing.
    input.Press(1, {900, 400});
    engine.Step(kStep);
    input.MoveTo(1, {1000, 400});
    engine.Step(kStep);
    EXPECT_NEAR(player->transform().eulerAngles().y, 10, 1e-3f);
    Vector3 before = player->transform().position();
    engine.Run(20, kStep);
    Vector3 turned = player->transform().position() - before;
    EXPECT_NEAR(turned.magnitude(), 20 * 8 * kStep, 0.1f);
    EXPECT_NEAR(std::atan2(turned.x, turned.z) * Mathf::Rad2Deg, 10, 0.5f);

    // Both fingers lift: the yaw is committed and the walk ends.
    input.Release(1);
    input.Release(0);
    engine.Step(kStep);
    EXPECT_NEAR(view->spot, 10, 1e-3f);
    EXPECT_EQ(anim->history().back().state, "Pistol_run_off");
    Vector3 stopped = player->transform().position();
    engine.Run(5, kStep);
    EXPECT_NEAR(Vector3::Distance(player->transform().position(), stopped), 0, 0.01f);

    // All along, the first-person camera has been gliding to its spot behind the
    // lowered weapon; it is there by now.
    Vector3 spot = hub->Target_back->transform().position();
    EXPECT_NEAR(Vector3::Distance(firstPerson->transform().position(), spot), 0, 0.01f);
}

}  // namespace
}  // namespace drav::test
