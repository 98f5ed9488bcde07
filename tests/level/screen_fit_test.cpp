/*
 * Walks the game from its start-up screen through the menu pages into the level, its pause, end
 * and death screens, and checks the layout on each shape in kShapes. The ScreenFit fixture owns
 * one running level: its tests tap their way to a screen, then OnEveryShape resizes, steps a frame
 * and hands over to ExpectFits. Checks that ExpectFits does not make, such as text against text,
 * widgets against the radar's camera or the shop character's framing, run in loops of their own
 * with the same resize, step, refresh order. Screens that take long play to reach are set up by
 * writing to the hub and the radio mission directly.
 */
#include "tests/level/screen_fit.h"
#include "missions/mission.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_world.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/physics.h"
#include "tests/level/level_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace drav::test {
namespace {

using content::LevelStart;
using namespace screen_fit;

// Whether the radar's own view, a camera drawn over the player's, is on the screen.
bool RadarDrawn() {
    // The radar counts as drawn when a camera of its name is in the graphics world's list; its
    // rectangle and what it shows are not examined.
    const auto& cameras = GraphicsWorld::Current().cameras();
    return std::any_of(cameras.begin(), cameras.end(),
                       [](const Camera* c) { return c->gameObject().name == "Radar_Camera"; });
}

// The radar's own view on a screen of `shape`, in pixels from the bottom left.
Rect RadarView(const ScreenShape& shape) {
    for (const Camera* c : GraphicsWorld::Current().cameras())
        if (c->gameObject().name == "Radar_Camera") {
            // The camera's viewport is turned into pixels of this shape, so that it can be
            // compared with the screen rectangles of widgets.
            PixelViewport v = ToPixels(c->rect, shape.width, shape.height);
            return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.width),
                    static_cast<float>(v.height)};
        }
    // With no radar camera the result is an empty rectangle, which Intersection never reports as
    // an overlap. A caller must first assert RadarDrawn(), or its overlap checks pass without
    // testing anything.
    return {};
}

// The menu's pages and the level's screens, each reached as a player reaches it, checked
// on every screen shape.
class ScreenFit : public ::testing::Test {
  protected:
    ScreenFit() : level(LevelStart{}) { level.engine.Step(LevelFixture::kFrame); }
    // Each shape gets one frame after the resize, so the layout is measured at the new size. The
    // game runs on meanwhile: seven shapes and the final restore advance it by eight frames per
    // call.
    void OnEveryShape(const char* screen) {
        for (const ScreenShape& shape : kShapes) {
            level.fingers.SetScreen(shape.width, shape.height);
            level.engine.Step(LevelFixture::kFrame);
            ExpectFits(level.engine, screen, shape);
        }
        // Without this the test would go on at the last shape, 2048x1536; later taps and waits
        // start from 1280x720 instead.
        level.fingers.SetScreen(1280, 720);
        level.engine.Step(LevelFixture::kFrame);
    }
    // A path that is absent or hidden fails here instead of being pressed. The assertion leaves
    // only this helper, so the calling test carries on after the failure and may report further
    // ones.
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
    // Each page is left by its own button before the next is opened, because Tap refuses a
    // MenuGame entry that is not active.
    Tap("UI_MENU/Settings_ok/Save");
    Tap("UI_MENU/MenuGame/Multiplayers");
    OnEveryShape("the lobby");
    Tap("UI_MENU/Display_Online/Btn_Back");
    Tap("UI_MENU/MenuGame/Play");
    OnEveryShape("the difficulty page");
    Tap("UI_MENU/select_levels/Level_0");
    OnEveryShape("the weapon page");
    // The page has just been checked as it opens; these are the other tabs, and the path serves as
    // the screen's label in a failure message too.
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
    // The squad's first lines come up in the dialog box while the briefing runs: the two
    // are read together, and no line of text lies over another.
    level.Run(8);
    // Both texts must really be up, or the pairwise check below would pass with nothing to
    // compare.
    ASSERT_TRUE(level.At("UI/Dialog_window")->activeInHierarchy());
    ASSERT_FALSE(level.At("UI_MENU/Text_Mission")->GetComponent<Text>()->text.empty());
    OnEveryShape("the opening shot with the squad's first lines");
    // ExpectFits compares text with controls but not with other text, so each pair of lines is
    // compared here. The rectangles are those of the text widgets, not of the glyphs, and an
    // overlap of half a pixel or less in either direction does not count.
    for (const ScreenShape& shape : kShapes) {
        level.fingers.SetScreen(shape.width, shape.height);
        level.engine.Step(LevelFixture::kFrame);
        UiSystem& ui = level.engine.Service<UiSystem>();
        ui.Refresh();
        const std::vector<Shown> lines = Readings(ui);
        for (std::size_t a = 0; a < lines.size(); ++a)
            for (std::size_t b = a + 1; b < lines.size(); ++b)
                EXPECT_FALSE(Intersection(lines[a].rect, lines[b].rect))
                    << PathOf(*lines[a].object) << " runs into " << PathOf(*lines[b].object)
                    << " at " << shape.name;
    }
    // The loop above resizes without OnEveryShape, so the usual size has to be put back by hand.
    level.fingers.SetScreen(1280, 720);
    level.engine.Step(LevelFixture::kFrame);
    Tap("Camera_2/Intro_UI/Skip");
    level.Run(0.5f);
    OnEveryShape("the level");
    // This is the baseline for the later checks that the pause and end screens take the radar
    // away.
    EXPECT_TRUE(RadarDrawn());

    // A repair under way with a line of dialog up: its percentage, the cancel button and
    // the dialog box are shown together with the fight's buttons.
    Tap("UI/btn_ready");
    ASSERT_TRUE(level.At("UI/btn_F")->activeInHierarchy());
    OnEveryShape("the level with the weapon raised");
    // The radar's view is drawn over the HUD's canvas: no control and no line lies under it.
    ASSERT_TRUE(RadarDrawn());
    for (const ScreenShape& shape : kShapes) {
        level.fingers.SetScreen(shape.width, shape.height);
        level.engine.Step(LevelFixture::kFrame);
        UiSystem& ui = level.engine.Service<UiSystem>();
        ui.Refresh();
        // Controls and lines of text go into one list, since both must stay clear of the radar's
        // rectangle.
        std::vector<Shown> hud = Controls(level.scene(), ui);
        for (const Shown& line : Readings(ui)) hud.push_back(line);
        for (const Shown& widget : hud)
            EXPECT_FALSE(Intersection(widget.rect, RadarView(shape)))
                << PathOf(*widget.object) << " lies under the radar at " << shape.name;
    }
    level.fingers.SetScreen(1280, 720);
    level.engine.Step(LevelFixture::kFrame);
    UIControl& h = level.hub();
    // The widgets of a repair are switched on directly, with no generator involved, so they are
    // also switched off by hand once the shapes are checked.
    h.btn_cal.get()->SetActive(true);
    h.G_text.get()->SetEnabled(true);
    h.G_text.get()->text = "57 %";
    h.Dialog_window.get()->SetActive(true);
    h.Dialog_text.get()->GetComponent<Text>()->text = "Chris: Team, stick together.";
    OnEveryShape("a repair with a dialog line");
    h.btn_cal.get()->SetActive(false);
    h.G_text.get()->SetEnabled(false);
    h.Dialog_window.get()->SetActive(false);

    // A line of dialog up when the game is paused: the panel's title stays clear of it.
    h.Dialog_window.get()->SetActive(true);
    Tap("UI/Btn_Pause");
    OnEveryShape("the pause panel");
    for (const ScreenShape& shape : kShapes) {
        level.fingers.SetScreen(shape.width, shape.height);
        level.engine.Step(LevelFixture::kFrame);
        level.engine.Service<UiSystem>().Refresh();
        // Titles and dialog are compared by their own rectangles, because ExpectFits looks at the
        // dialog's text and at controls, not at the dialog window's box. The helper does not ask
        // whether an object is active, so the death title is measured here without playing a
        // death.
        auto rect = [&](const char* path) {
            return level.At(path)->GetComponent<RectTransform>()->ScreenRect();
        };
        EXPECT_FALSE(Intersection(rect("UI/Pause/Title"), rect("UI/Dialog_window")))
            << "the pause title runs into the dialog at " << shape.name;
        EXPECT_FALSE(Intersection(rect("UI/btnDie/Title"), rect("UI/Dialog_window")))
            << "the death title runs into the dialog at " << shape.name;
    }
    level.fingers.SetScreen(1280, 720);
    level.engine.Step(LevelFixture::kFrame);
    h.Dialog_window.get()->SetActive(false);
    EXPECT_FALSE(RadarDrawn()) << "the radar over the pause panel";
    Tap("UI/Pause/Btn_continue");
    EXPECT_TRUE(RadarDrawn()) << "the radar gone after the pause";

    // Setting these flags puts the mission past its radio exchange, so standing at Mission_End
    // brings up the end screen.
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
    // Health is put below zero before the death is called directly, so no monster has to land a
    // blow.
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
    // Declared first, the directory is destroyed last and outlives the engine. Preferences are
    // opened on it before the scene loads, so the start-up screen does not depend on settings
    // saved elsewhere.
    TempDir data;
    Engine engine;
    engine.Service<PrefsService>().Open(data.Path());
    ScriptedInput fingers;
    engine.SetInputBackend(&fingers);
    content::RegisterGame(engine);
    engine.scenes().LoadSceneNow(0);
    for (const ScreenShape& shape : kShapes) {
        fingers.SetScreen(shape.width, shape.height);
        // The steps are short: all seven shapes together take 0.07 s of game time, which leaves
        // the start-up screen little time to move on.
        engine.Step(0.01f);
        ExpectFits(engine, "the start-up screen", shape);
    }
}

}  // namespace
}  // namespace drav::test

namespace drav::test {
namespace {

// The screen rectangle (pixels, origin bottom-left) that the drawn parts of `figure`
// cover through `camera`.
Rect DrawnRect(const GameObject& figure, const Camera& camera, int width, int height) {
    // The bounds start inside out, so the first corner replaces them all. If nothing is drawn, the
    // height comes out as about -2e9, which the caller's minimum height rejects.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    std::vector<const GameObject*> open{&figure};
    while (!open.empty()) {
        const GameObject* o = open.back();
        open.pop_back();
        // An inactive object is dropped before its children are queued, so its whole branch is
        // left out.
        if (!o->activeInHierarchy()) continue;
        for (int i = 0; i < o->transform().childCount(); ++i)
            open.push_back(&o->transform().GetChild(i)->gameObject());
        const auto* look = o->GetComponent<MeshRenderer>();
        if (!look) continue;
        const Bounds b = look->localBounds();
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of the corner number choose max or min for x, y and z: corner 5,
            // binary 101, is max x, min y, max z.
            const Vector3 local{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y,
                                corner & 4 ? b.max.z : b.min.z};
            // All eight corners are projected, since rotation and perspective can make any of them
            // the outermost. The depth in the result is ignored, so the figure has to stand in
            // front of the camera.
            const Vector3 s =
                camera.WorldToScreenPoint(o->transform().TransformPoint(local), width, height);
            x0 = std::min(x0, s.x), y0 = std::min(y0, s.y);
            x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// On the weapon page the shop character stands in the open part of the screen, whole,
// large enough to see what it holds, on the ground, and behind none of the page's controls.
TEST_F(ScreenFit, TheShopCharacterStandsInFrameOnTheWeaponPage) {
    Tap("UI_MENU/MainMenu/Play");
    level.Run(3.5f);
    Tap("UI_MENU/MenuGame/Play");
    Tap("UI_MENU/select_levels/Level_0");
    GameObject& skin = *level.At("MainMenu_Control/Player_skin");
    ASSERT_TRUE(skin.activeInHierarchy());
    const Camera& camera = *level.At("MaimMenuCamera")->GetComponent<Camera>();
    // The ray starts 5 above the character's origin and is 20 long, so it finds ground down to 15
    // below; the hit must lie within 0.15 of the origin's height.
    RaycastHit ground;
    ASSERT_TRUE(Physics::Raycast(skin.transform().position() + Vector3{0, 5, 0}, Vector3::down(),
                                 ground, 20));
    EXPECT_NEAR(ground.point.y, skin.transform().position().y, 0.15f) << "not on the ground";
    for (const char* tab : {"UI_MENU/icon_pistol", "UI_MENU/icon_avto", "UI_MENU/icon_shot"}) {
        Tap(tab);
        for (const ScreenShape& shape : kShapes) {
            SCOPED_TRACE(std::string(tab) + " at " + shape.name);
            level.fingers.SetScreen(shape.width, shape.height);
            level.engine.Step(LevelFixture::kFrame);
            UiSystem& ui = level.engine.Service<UiSystem>();
            ui.Refresh();
            const Rect figure = DrawnRect(skin, camera, shape.width, shape.height);
            // No half-pixel allowance is made here, unlike in ExpectFits. The rectangle encloses
            // projected bounding boxes, so it can be somewhat larger than the visible figure.
            EXPECT_TRUE(figure.xMin() >= 0 && figure.yMin() >= 0 &&
                        figure.xMax() <= static_cast<float>(shape.width) &&
                        figure.yMax() <= static_cast<float>(shape.height))
                << "out of frame: " << figure.x << "," << figure.y << " " << figure.width << "x"
                << figure.height;
            // On a screen 720 high the figure must be taller than 216 pixels.
            EXPECT_GT(figure.height, 0.3f * static_cast<float>(shape.height)) << "too small";
            for (const Shown& c : Controls(level.scene(), ui))
                EXPECT_FALSE(Intersection(figure, c.rect)) << "behind " << PathOf(*c.object);
        }
    }
}

}  // namespace
}  // namespace drav::test
