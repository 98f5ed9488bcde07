#include "missions/mission.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_world.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "tests/level/level_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace drav::test {
namespace {

using content::LevelStart;

// Screens from the squarest tablet to the longest phone, at the height that leaves the
// least room.
struct ScreenShape {
    const char* name;
    int width, height;
};
constexpr ScreenShape kShapes[] = {
    {"4:3", 960, 720},          {"16:10", 1152, 720}, {"16:9", 1280, 720},
    {"19.5:9", 1560, 720},      {"21:9", 1680, 720},  {"19.5:9 phone", 2340, 1080},
    {"4:3 tablet", 2048, 1536},
};

std::string PathOf(const GameObject& o) {
    std::string path = o.name;
    for (const Transform* t = o.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

bool Inside(const GameObject& o, const GameObject& ancestor) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

std::optional<Rect> Intersection(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 - x0 <= 0.5f || y1 - y0 <= 0.5f) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// The part of a widget a finger can reach: its screen rectangle cut by every mask above it;
// none when a mask hides it entirely (a list entry scrolled out of view).
std::optional<Rect> Reachable(const GameObject& o) {
    std::optional<Rect> r = o.GetComponent<RectTransform>()->ScreenRect();
    for (const Transform* t = o.transform().parent(); t && r; t = t->parent())
        if (t->gameObject().GetComponent<RectMask>())
            r = Intersection(*r, t->gameObject().GetComponent<RectTransform>()->ScreenRect());
    return r;
}

struct Shown {
    GameObject* object;
    Rect rect;
};

// What a player can touch right now: active controls that take presses and accept them,
// and that a finger on their middle reaches (a locked button under its lock, or the HUD
// under the pause panel, is out of reach).
std::vector<Shown> Controls(Scene& scene, UiSystem& ui) {
    std::vector<Shown> out;
    for (GameObject* o : scene.objects()) {
        if (!o->activeInHierarchy() || !o->GetComponent<RectTransform>()) continue;
        bool control = false;
        for (const auto& c : o->components()) {
            auto* handler = dynamic_cast<PointerHandler*>(c.get());
            control |=
                handler && c->enabled() && handler->TakesPress() && handler->AcceptsPointer();
        }
        if (!control) continue;
        std::optional<Rect> r = Reachable(*o);
        if (!r) continue;
        Graphic* hit = ui.Raycast(r->center());
        if (hit && !Inside(hit->gameObject(), *o)) continue;
        out.push_back({o, *r});
    }
    return out;
}

// Lines of text a player must be able to read right now.
std::vector<Shown> Readings(UiSystem& ui) {
    std::vector<Shown> out;
    for (Graphic* g : ui.DrawOrder()) {
        auto* text = dynamic_cast<Text*>(g);
        if (!text || text->text.empty()) continue;
        if (std::optional<Rect> r = Reachable(text->gameObject()))
            out.push_back({&text->gameObject(), *r});
    }
    return out;
}

// Every control within the screen, no two controls on one spot, and no line of text
// under a control that is not its own caption.
void ExpectFits(Engine& engine, const char* screen, const ScreenShape& shape) {
    SCOPED_TRACE(std::string(screen) + " at " + shape.name);
    UiSystem& ui = engine.Service<UiSystem>();
    ui.Refresh();
    const Rect view{0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)};
    std::vector<Shown> controls = Controls(engine.scene(), ui);
    for (const Shown& c : controls) {
        Rect r = c.rect;
        EXPECT_TRUE(r.xMin() >= -0.5f && r.yMin() >= -0.5f && r.xMax() <= view.xMax() + 0.5f &&
                    r.yMax() <= view.yMax() + 0.5f)
            << PathOf(*c.object) << " reaches off the screen: " << r.x << "," << r.y << " "
            << r.width << "x" << r.height;
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Shown &a = controls[i], &b = controls[j];
            if (Inside(*a.object, *b.object) || Inside(*b.object, *a.object)) continue;
            EXPECT_FALSE(Intersection(a.rect, b.rect))
                << PathOf(*a.object) << " overlaps " << PathOf(*b.object);
        }
    for (const Shown& line : Readings(ui)) {
        EXPECT_TRUE(Intersection(line.rect, view))
            << "the text " << PathOf(*line.object) << " is off the screen";
        for (const Shown& c : controls) {
            if (Inside(*line.object, *c.object)) continue;
            EXPECT_FALSE(Intersection(line.rect, c.rect))
                << "the text " << PathOf(*line.object) << " lies under " << PathOf(*c.object);
        }
    }
}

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
