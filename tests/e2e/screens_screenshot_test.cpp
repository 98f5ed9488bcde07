// The menu's lobby and weapon page and the level's end and death screens drawn by the real renderer
// on a virtual display, each reached as a player reaches it. The pictures are written to
// e2e-shots/ in the build folder and checked by their pixels: the lobby's back button at
// its full colour (no dimming over the lobby), the weapon page's start button with no
// HUD over the page, and the end screen's OK button on the screen.

#include "content/level/level_scene.h"
#include "missions/mission.h"
#include "platform/graphics/graphics_world.h"
#include "platform/render/png_image.h"
#include "platform/render/renderer.h"
#include "platform/render/ui_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"
#include "tests/e2e/gl_window_test.h"
#include "tests/level/level_fixture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace drav::test {
namespace {

class ScreensScreenshot : public GlWindowTest {
  protected:
    void SetUp() override {
        GlWindowTest::SetUp();
        if (HasFatalFailure()) return;
        renderer->AddCanvasLayer([this, ui = std::make_shared<render::UiRenderer>()](
                                     render::CanvasPainter& p, int w, int h) {
            if (drawn) ui->Draw(*drawn, p, w, h);
        });
    }
    render::Image Draw(LevelFixture& level, const char* file) {
        drawn = &level.engine;
        level.engine.Service<UiSystem>().Refresh();
        renderer->RenderFrame(GraphicsWorld::Current(), kW, kH);
        render::Image img = renderer->ReadScreen(kW, kH);
        EXPECT_TRUE(render::WritePng(std::string("e2e-shots/") + file, img));
        return img;
    }
    // The drawn colour just inside the left edge of a widget, half way up, next to its
    // label, against the colour its image is given.
    static void ExpectDrawnInItsColour(const render::Image& img, GameObject& widget) {
        SCOPED_TRACE(widget.name);
        const Rect r = widget.GetComponent<RectTransform>()->ScreenRect();
        ASSERT_TRUE(r.xMin() >= 0 && r.xMax() <= kW && r.yMin() >= 0 && r.yMax() <= kH)
            << "off the screen";
        const int x = static_cast<int>(r.xMin() + 5);
        const int y = kH - static_cast<int>(r.center().y);
        const uint8_t* p = img.At(x, y);
        const Color c = widget.GetComponent<Image>()->color;
        for (int ch = 0; ch < 3; ++ch) {
            const float want = (ch == 0 ? c.r : ch == 1 ? c.g : c.b) * 255;
            EXPECT_NEAR(p[ch], want, 20) << "channel " << ch;
        }
    }

    Engine* drawn = nullptr;  // whose canvases the UI layer draws
};

void ToMainPage(LevelFixture& level) {
    level.fingers.SetScreen(kW, kH);  // the touches' screen is the one drawn
    level.engine.Step(LevelFixture::kFrame);
    level.Tap(level.At("UI_MENU/MainMenu/Play"));
    level.Run(3.5f);
}

TEST_F(ScreensScreenshot, TheLobbyAndTheWeaponPage) {
    LevelFixture level(content::LevelStart{});
    ToMainPage(level);
    level.Tap(level.At("UI_MENU/MenuGame/Multiplayers"));
    level.Run(0.3f);
    render::Image lobby = Draw(level, "lobby.png");
    ExpectDrawnInItsColour(lobby, *level.At("UI_MENU/Display_Online/Btn_Back"));

    level.Tap(level.At("UI_MENU/Display_Online/Btn_Back"));
    level.Tap(level.At("UI_MENU/MenuGame/Play"));
    level.Tap(level.At("UI_MENU/select_levels/Level_0"));
    level.Run(0.3f);
    render::Image page = Draw(level, "weapon_page.png");
    ExpectDrawnInItsColour(page, *level.At("UI_MENU/btn_start_now"));
    EXPECT_FALSE(level.At("UI")->activeInHierarchy()) << "the HUD over the weapon page";
}

TEST_F(ScreensScreenshot, TheEndScreen) {
    LevelFixture level(
        content::LevelStart{.menu = false, .difficulty = 0, .weapons = {0}, .skipIntro = true});
    level.fingers.SetScreen(kW, kH);
    level.Run(0.2f);
    auto& radio = *level.At("Radio_Point")->GetComponent<Mission>();
    radio.mission_complete = true;
    radio.dialog = true;
    level.hub().player.get()->transform().SetPosition(
        level.At("Mission_End")->transform().position() + Vector3{0, 1, 0});
    level.Run(7);  // both lines of the end screen are up
    ASSERT_TRUE(level.At("End_UI")->activeInHierarchy());
    render::Image end = Draw(level, "end_screen.png");
    ExpectDrawnInItsColour(end, *level.At("End_UI/Menu"));
}

// The death screen of a player who fell in the level: its button to the menu drawn in its
// own colour, the radar's view not over the panel.
TEST_F(ScreensScreenshot, TheDeathScreen) {
    LevelFixture level(
        content::LevelStart{.menu = false, .difficulty = 0, .weapons = {0}, .skipIntro = true});
    level.fingers.SetScreen(kW, kH);
    level.Run(8);  // past the truck's hand-over: the player and the squad are out
    UIControl& h = level.hub();
    h.heath = -1;
    h.PlayerDeath();
    level.Run(0.5f);
    ASSERT_TRUE(h.btnDie.get()->activeInHierarchy());
    render::Image death = Draw(level, "death_screen.png");
    ExpectDrawnInItsColour(death, *h.btn_D.get());
}

}  // namespace
}  // namespace drav::test
