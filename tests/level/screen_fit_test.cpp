#include "tests/level/screen_fit.h"
#include "missions/mission.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_world.h"
#include "tests/level/level_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace drav::test {
namespace {

using content::LevelStart;
using namespace screen_fit;

// Whether the radar's own view, a camera drawn over the player's, is on the screen.
bool RadarDrawn() {
    const auto& cameras = GraphicsWorld::Current().cameras();
    return std::any_of(cameras.begin(), cameras.end(),
                       [](const Camera* c) { return c->gameObject().name == "Radar_Camera"; });
}

// The menu's pages and the level's screens, each reached as a player reaches it, checked
// on every screen shape.
class ScreenFit : public ::testing::Test {
  protected:
    ScreenFit() : level(LevelStart{}) { level.engine.Step(LevelFixture::kFrame); }
    void OnEveryShape(const char* screen) {
        for (const ScreenShape& shape : kShapes) {
            level.fingers.SetScreen(shape.width, shape.height);
            level.engine.Step(LevelFixture::kFrame);
            ExpectFits(level.engine, screen, shape);
        }
        level.fingers.SetScreen(1280, 720);
        level.engine.Step(LevelFixture::kFrame);
    }
    void Tap(const char* path) {
        GameObject* o = level.At(path);
        ASSERT_TRUE(o && o->activeInHierarchy()) << path;
        level.Tap(o);
    }
    LevelFixture level;
};

TEST_F(ScreenFit, EveryMenuPageFitsEveryScreen) {
    OnEveryShape("the title page");
    Tap("UI_MENU/MainMenu/Play");
    level.Run(3.5f);
    OnEveryShape("the main page");
    Tap("UI_MENU/MenuGame/Options");
    OnEveryShape("the settings page");
    Tap("UI_MENU/Settings_ok/Save");
    Tap("UI_MENU/MenuGame/Multiplayers");
    OnEveryShape("the lobby");
    Tap("UI_MENU/Display_Online/Btn_Back");
    Tap("UI_MENU/MenuGame/Play");
    OnEveryShape("the difficulty page");
    Tap("UI_MENU/select_levels/Level_0");
    OnEveryShape("the weapon page");
    for (const char* tab : {"UI_MENU/icon_avto", "UI_MENU/icon_shot"}) {
        Tap(tab);
        OnEveryShape(tab);
    }
}

TEST_F(ScreenFit, EveryScreenOfTheLevelFitsEveryScreen) {
    Tap("UI_MENU/MainMenu/Play");
    level.Run(3.5f);
    Tap("UI_MENU/MenuGame/Play");
    Tap("UI_MENU/select_levels/Level_0");
    Tap("UI_MENU/btn_start_now");
    level.Run(3.5f);
    OnEveryShape("the opening shot");
    Tap("Camera_2/Intro_UI/Skip");
    level.Run(0.5f);
    OnEveryShape("the level");
    EXPECT_TRUE(RadarDrawn());

    // A repair under way with a line of dialog up: its percentage, the cancel button and
    // the dialog box are shown together with the fight's buttons.
    Tap("UI/btn_ready");
    ASSERT_TRUE(level.At("UI/btn_F")->activeInHierarchy());
    OnEveryShape("the level with the weapon raised");
    UIControl& h = level.hub();
    h.btn_cal.get()->SetActive(true);
    h.G_text.get()->SetEnabled(true);
    h.G_text.get()->text = "57 %";
    h.Dialog_window.get()->SetActive(true);
    h.Dialog_text.get()->GetComponent<Text>()->text = "Chris: Team, stick together.";
    OnEveryShape("a repair with a dialog line");
    h.btn_cal.get()->SetActive(false);
    h.G_text.get()->SetEnabled(false);
    h.Dialog_window.get()->SetActive(false);

    Tap("UI/Btn_Pause");
    OnEveryShape("the pause panel");
    EXPECT_FALSE(RadarDrawn()) << "the radar over the pause panel";
    Tap("UI/Pause/Btn_continue");
    EXPECT_TRUE(RadarDrawn()) << "the radar gone after the pause";

    auto& radio = *level.At("Radio_Point")->GetComponent<Mission>();
    radio.mission_complete = true;
    radio.dialog = true;
    h.player.get()->transform().SetPosition(level.At("Mission_End")->transform().position() +
                                            Vector3{0, 1, 0});
    level.Run(0.5f);
    ASSERT_TRUE(level.At("End_UI")->activeInHierarchy());
    OnEveryShape("the end screen");
    // Past the truck's hand-over, which shows the player and its radar again.
    level.Run(8);
    EXPECT_FALSE(RadarDrawn()) << "the radar over the end screen";
}

TEST_F(ScreenFit, TheDeathScreenFitsEveryScreen) {
    Tap("UI_MENU/MainMenu/Play");
    level.Run(3.5f);
    Tap("UI_MENU/MenuGame/Play");
    Tap("UI_MENU/select_levels/Level_0");
    Tap("UI_MENU/btn_start_now");
    level.Run(3.5f);
    Tap("Camera_2/Intro_UI/Skip");
    level.Run(0.5f);
    UIControl& h = level.hub();
    h.btn_cal.get()->SetActive(true);  // a fight was on when the last blow fell
    h.heath = -1;
    h.PlayerDeath();
    level.Run(0.5f);
    ASSERT_TRUE(h.btnDie.get()->activeInHierarchy());
    OnEveryShape("the death screen");
    EXPECT_FALSE(RadarDrawn()) << "the radar over the death screen";
    for (const Ref<GameObject>* fight : {&h.btn_cal, &h.btn_ready, &h.btn_F})
        EXPECT_FALSE(fight->get()->activeInHierarchy())
            << fight->get()->name << " is left on the death screen";
}

TEST(ScreenFitStartup, TheStartupScreenFitsEveryScreen) {
    TempDir data;
    Engine engine;
    engine.Service<PrefsService>().Open(data.Path());
    ScriptedInput fingers;
    engine.SetInputBackend(&fingers);
    content::RegisterGame(engine);
    engine.scenes().LoadSceneNow(0);
    for (const ScreenShape& shape : kShapes) {
        fingers.SetScreen(shape.width, shape.height);
        engine.Step(0.01f);
        ExpectFits(engine, "the start-up screen", shape);
    }
}

}  // namespace
}  // namespace drav::test
