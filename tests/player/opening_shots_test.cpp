// The opening camera shots of a level: the car ride that opens the first dialog, and the
// briefing camera that hands the level to the player and starts the level clock.
#include "core/ui_control.h"
#include "i18n/language.h"
#include "i18n/language_table.h"
#include "player/camera_car.h"
#include "player/look_camera.h"
#include "tests/player/touch_rig.h"

#include "platform/anim/animation_player.h"
#include "platform/anim/clip_player.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drav::test {
namespace {

constexpr float kTick = 0.25f;  // exact in binary, so the window edges are hit exactly

/// A hidden object under the scene root.
GameObject& Hidden(Scene& scene, std::string name, GameObject* parent = nullptr) {
    GameObject& obj = scene.CreateObject(std::move(name), parent);
    obj.SetActive(false);
    return obj;
}

// Each object the shot should bring in starts hidden, and the hub's own step is off, so whatever
// turns active or changes on the hub during a test is the shot's doing. The constructor wires the
// shot by hand and runs no frame, which leaves its timer for the tests to drive.
class CameraCarTest : public testing::Test {
  protected:
    CameraCarTest() {
        ui = &scene.CreateObject("UI");
        hub = &ui->AddComponent<UIControl>();
        hub->SetEnabled(false);  // the dialog run itself is the hub's; only its fields here
        hub->pistol = &Hidden(scene, "Pistol");
        hub->pistol_2 = &Hidden(scene, "Pistol_2");
        hub->avtomat = &Hidden(scene, "Avtomat");
        hub->shotgun = &Hidden(scene, "Shotgun");
        hub->Dialog_window = &Hidden(scene, "Dialog");
        player = &Hidden(scene, "Player");
        anim = &player->AddComponent<AnimationPlayer>();
        GameObject& shot = scene.CreateObject("CameraCar");
        car = &shot.AddComponent<CameraCar>();
        car->Player = player;
        car->UI = ui;
        // The order matters: the entries become bot_1, bot_2, bot_3 and Enemy_create by index
        // below.
        for (const char* name : {"Bot1", "Bot2", "Bot3", "Spawner"})
            revealed.push_back(&Hidden(scene, name));
        car->bot_1 = revealed[0];
        car->bot_2 = revealed[1];
        car->bot_3 = revealed[2];
        car->Enemy_create = revealed[3];
        // The raw pointer dangles once the shot has removed itself. The Ref turns false instead,
        // so a test asks it, and not `car`, whether the shot is still there.
        carRef = car;
    }
    // The names come in the fixed order pistol, pistol_2, avtomat, shotgun, whatever order they
    // were shown in, so the result can be compared directly with an expected list. With both
    // pistols out it is {"Pistol", "Pistol_2"}.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const Ref<GameObject>* m :
             {&hub->pistol, &hub->pistol_2, &hub->avtomat, &hub->shotgun})
            if (m->get()->activeSelf()) out.push_back(m->get()->name);
        return out;
    }

    Engine engine;
    // Bound to the engine's scene during construction, so `engine` has to stay declared above it.
    Scene& scene = engine.scene();
    GameObject* ui = nullptr;
    UIControl* hub = nullptr;
    GameObject* player = nullptr;
    AnimationPlayer* anim = nullptr;
    CameraCar* car = nullptr;
    Ref<CameraCar> carRef;
    std::vector<GameObject*> revealed;
};

TEST_F(CameraCarTest, AfterSevenSecondsRevealsTheLevelOpensTheDialogAndLeaves) {
    // The shot ends only when its timer is strictly greater than 7: 28 × 0.25 = 7 changes nothing,
    // and the next frame, at 7.25, does everything at once.
    engine.Run(28, kTick);  // exactly 7 s: not yet past
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(hub->dialog);
    ASSERT_TRUE(carRef);

    engine.Step(kTick);
    EXPECT_TRUE(player->activeSelf());
    for (GameObject* obj : revealed) EXPECT_TRUE(obj->activeSelf()) << obj->name;
    // The test leaves type_weapon at its default, and the result is the same as for kind 0 in the
    // table of the next test.
    EXPECT_EQ(Shown(), std::vector<std::string>{"Pistol"});
    EXPECT_EQ(anim->currentState(), "Pistol_wait");
    EXPECT_TRUE(hub->dialog);
    EXPECT_TRUE(hub->Dialog_window->activeSelf());
    EXPECT_EQ(hub->text_n, 64);
    EXPECT_EQ(hub->text_end, 66);
    EXPECT_FALSE(carRef) << "the shot removes its own object";
    EXPECT_EQ(scene.Find("CameraCar"), nullptr);
}

// The hands shown depend on the hub's type_weapon. Kind 1 shows both pistols. Kind 9 matches no
// weapon, so no hands appear and no state is played, yet the player is still shown and the dialog
// still opens.
TEST(CameraCar, HandsOfTheKindInHandInTheirWaitingPose) {
    struct Case {
        int kind;
        std::vector<std::string> shown;
        std::string state;
    };
    const Case cases[] = {
        {0, {"Pistol"}, "Pistol_wait"},
        {1, {"Pistol", "Pistol_2"}, "Pistol_two_Wait"},
        {2, {"Avtomat"}, "Avtomat_wait"},
        {3, {"Shotgun"}, "Shotgun_Wait"},
        {9, {}, ""},
    };
    for (const Case& c : cases) {
        // A finished shot has removed itself and left the player and hands visible, so every case
        // needs a new engine and scene.
        Engine engine;
        Scene& s = engine.scene();
        GameObject& uiObj = s.CreateObject("UI");
        UIControl& h = uiObj.AddComponent<UIControl>();
        h.SetEnabled(false);
        h.type_weapon = c.kind;
        h.pistol = &Hidden(s, "Pistol");
        h.pistol_2 = &Hidden(s, "Pistol_2");
        h.avtomat = &Hidden(s, "Avtomat");
        h.shotgun = &Hidden(s, "Shotgun");
        h.Dialog_window = &Hidden(s, "Dialog");
        GameObject& p = Hidden(s, "Player");
        AnimationPlayer& a = p.AddComponent<AnimationPlayer>();
        CameraCar& shot = s.CreateObject("CameraCar").AddComponent<CameraCar>();
        shot.Player = &p;
        shot.UI = &uiObj;
        // Starting on the edge saves 28 frames: one step of 0.25 takes the timer to 7.25, past the
        // limit. The bots and Enemy_create are not assigned here, so the hand-over must also get
        // through with those references empty.
        shot.timer = 7;
        engine.Step(kTick);
        std::vector<std::string> shown;
        for (const Ref<GameObject>* m : {&h.pistol, &h.pistol_2, &h.avtomat, &h.shotgun})
            if (m->get()->activeSelf()) shown.push_back(m->get()->name);
        EXPECT_EQ(shown, c.shown) << c.kind;
        EXPECT_EQ(a.currentState(), c.state) << c.kind;
        EXPECT_TRUE(p.activeSelf()) << c.kind;
        EXPECT_TRUE(h.dialog) << c.kind;
    }
}

class LookCameraTest : public testing::Test {
  protected:
    LookCameraTest() {
        GameObject& langObj = scene.CreateObject("Language");
        langObj.AddComponent<Language>();
        // The shot is never given the label or the hub by the fixture, so it has to reach them by
        // itself. Treat the object names and the label's place under this menu as part of the
        // setup.
        GameObject& menu = scene.CreateObject("UI_MENU");
        briefing = &scene.CreateObject("Text_Mission", &menu);
        label = &briefing->AddComponent<Text>();
        ui = &scene.CreateObject("UI");
        hub = &ui->AddComponent<UIControl>();
        hub->SetEnabled(false);
        for (const char* name : {"Player", "John", "Mike", "Doni", "Monster", "Monster2"})
            hidden.push_back(&Hidden(scene, name));
        heli = &scene.CreateObject("Vertolet");
        clips = &heli->AddComponent<ClipPlayer>();
        skipBtn = &scene.CreateObject("Skip");
        model = &scene.CreateObject("Model");
        // From the first camera stand the model lies towards negative x, from the second towards
        // positive x. A camera that kept one fixed direction would therefore fail at one of them.
        model->transform().SetPosition({100, 20, 300});

        GameObject& cam = scene.CreateObject("LookCamera");
        shot = &cam.AddComponent<LookCamera>();
        shot->Model = model;
        shot->Player = hidden[0];
        shot->John = hidden[1];
        shot->Mike = hidden[2];
        shot->Doni = hidden[3];
        shot->monster = hidden[4];
        shot->monster_2 = hidden[5];
        shot->Vertolet = heli;
        shot->skip = skipBtn;
        shotRef = shot;
        camObj = &cam;
    }
    /// Whether the camera's forward points at the model.
    bool LooksAtModel() const {
        Vector3 to = (model->transform().position() - camObj->transform().position()).normalized();
        // The dot product of two unit vectors is the cosine of the angle between them, so this
        // bound allows about a quarter of a degree.
        return Vector3::Dot(camObj->transform().forward(), to) > 0.99999f;
    }

    Engine engine;
    // Opens the settings in an empty temporary folder before the constructor body adds Language,
    // so no saved choice from the machine can replace the English text the tests expect.
    TempStore store{engine};
    Scene& scene = engine.scene();
    GameObject* briefing = nullptr;
    Text* label = nullptr;
    GameObject* ui = nullptr;
    UIControl* hub = nullptr;
    std::vector<GameObject*> hidden;  // player, John, Mike, Doni, monster, monster_2
    GameObject* heli = nullptr;
    ClipPlayer* clips = nullptr;
    GameObject* skipBtn = nullptr;
    GameObject* model = nullptr;
    GameObject* camObj = nullptr;
    LookCamera* shot = nullptr;
    Ref<LookCamera> shotRef;
};

TEST_F(LookCameraTest, BriefingLinesAndCameraStandsFollowTheOpenWindows) {
    // Expected lines are read from the table itself, so rewording a briefing does not break the
    // test.
    const TextTable& en = *TextTableFor("EN");
    const Vector3 first(435.4f, 176.42f, -5), second(-208, 86, 56);
    struct Case {
        float time;
        int line;  // the line shown after that frame
        bool labelShown;
        Vector3 stand;
    };
    // Frames of 0.25 s; a window edge keeps what the frame before showed.
    const Case cases[] = {
        {0.25f, 1, true, first},    {2.75f, 1, true, first},   {3.0f, 1, true, first},
        {3.25f, 2, true, first},    {4.0f, 2, true, first},    {4.25f, 2, true, second},
        {6.25f, 3, true, second},   {9.25f, 4, true, second},  {10.0f, 4, true, second},
        {12.25f, 5, true, second},  {15.25f, 6, true, second}, {18.0f, 6, true, second},
        {18.25f, 6, false, second}, {20.0f, 6, false, second},
    };
    // Time runs on from row to row, so the rows must stay in ascending order. From 0.25 to 2.75
    // the loop takes ten steps, and since quarters add up exactly it stops right on the row's
    // time.
    float t = 0;
    for (const Case& c : cases) {
        while (t < c.time) {
            engine.Step(kTick);
            t += kTick;
        }
        // The camera object goes away together with the shot, so the checks below may not touch
        // `camObj` unless this holds.
        ASSERT_TRUE(shotRef) << c.time;
        EXPECT_EQ(label->text, std::string(en[c.line])) << c.time;
        EXPECT_EQ(briefing->activeSelf(), c.labelShown) << c.time;
        // Exact equality works because the camera jumps between stands: it is at the first at 4.0
        // s and fully at the second at 4.25 s, with no glide between them.
        EXPECT_EQ(camObj->transform().position(), c.stand) << c.time;
        EXPECT_TRUE(LooksAtModel()) << c.time;
        EXPECT_FALSE(hub->start_game_now) << c.time;
    }
}

TEST(LookCamera, PastTwentySecondsHandsOverAndStartsTheLevelClock) {
    struct Case {
        float level;
        bool secondMonster;
    };
    // The level decides only about the second monster: it stays hidden on level 0 and appears on 1
    // and 2.
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
        Engine engine;
        TempStore store(engine);
        Scene& sc = engine.scene();
        sc.CreateObject("Language").AddComponent<Language>();
        UIControl& h = sc.CreateObject("UI").AddComponent<UIControl>();
        h.SetEnabled(false);
        h.level_now = c.level;
        std::vector<GameObject*> revealed;
        for (const char* name : {"Player", "John", "Mike", "Doni", "Monster", "Monster2"})
            revealed.push_back(&Hidden(sc, name));
        GameObject& heliObj = sc.CreateObject("Vertolet");
        ClipPlayer& heliClips = heliObj.AddComponent<ClipPlayer>();
        // Model, skip button and briefing label are absent in this scene, so the shot has to run
        // its full length without them.
        LookCamera& cam = sc.CreateObject("LookCamera").AddComponent<LookCamera>();
        cam.Player = revealed[0];
        cam.John = revealed[1];
        cam.Mike = revealed[2];
        cam.Doni = revealed[3];
        cam.monster = revealed[4];
        cam.monster_2 = revealed[5];
        cam.Vertolet = &heliObj;
        Ref<LookCamera> camRef = &cam;

        engine.Run(80, kTick);  // exactly 20 s: not yet past
        ASSERT_TRUE(camRef);
        EXPECT_FALSE(h.start_game_now);
        EXPECT_FALSE(revealed[0]->activeSelf());
        // Frame 81 brings the time to 20.25, the first value past the limit.
        engine.Step(kTick);
        EXPECT_FALSE(camRef) << "the shot removes its own object";
        // The sixth object, monster_2, is left out of the loop because it depends on the level.
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(revealed[static_cast<std::size_t>(i)]->activeSelf()) << i;
        EXPECT_EQ(revealed[5]->activeSelf(), c.secondMonster) << c.level;
        EXPECT_TRUE(h.start_game_now);
        // Stops the test here if no clip was played, since back() needs at least one entry.
        ASSERT_FALSE(heliClips.history().empty());
        EXPECT_EQ(heliClips.history().back().clip, "scene_end");
    }
}

TEST_F(LookCameraTest, SkipHidesTheBriefingAndEndsTheShotInTheNextFrame) {
    engine.Run(20, kTick);  // 5 s in: line 2 showing
    ASSERT_EQ(label->text, std::string((*TextTableFor("EN"))[2]));
    // Skipping hides the briefing and the button at once but does not hand over by itself. It
    // moves the time to 20, which is not yet past the limit, so the next step reaches 20.25 and
    // ends the shot the same way as waiting does.
    shot->Skip();
    EXPECT_FALSE(briefing->activeSelf());
    EXPECT_FALSE(skipBtn->activeSelf());
    EXPECT_EQ(shot->time, 20);
    engine.Step(kTick);
    EXPECT_FALSE(shotRef);
    EXPECT_TRUE(hidden[0]->activeSelf());
    EXPECT_TRUE(hub->start_game_now);
    EXPECT_FALSE(hidden[5]->activeSelf());  // "Easy": no second monster
}

}  // namespace
}  // namespace drav::test
