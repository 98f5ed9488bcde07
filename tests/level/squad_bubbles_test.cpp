// The squad's chatter over the mates as the player's view draws it: however the mates
// stand, no line is drawn over another, and every line is whole on the screen and clear of
// the HUD's controls and lines, on every screen shape.
#include "inventory/show_description.h"
#include "platform/graphics/camera.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/render/world_text_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/ui_system.h"
#include "squad/ai_main.h"
#include "tests/level/level_fixture.h"
#include "tests/level/screen_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drav::test {
namespace {

using content::LevelStart;

bool Overlap(const render::PixelRect& a, const render::PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(SquadBubbles, LinesOfMatesStandingTogetherNeverCoverOneAnother) {
    render::TextEngine fonts;
    fonts.Init(render::TextEngine::DefaultFontDirs());
    ASSERT_TRUE(fonts.hasFont());
    LevelFixture level(
        LevelStart{.menu = false, .difficulty = 0, .weapons = {0}, .skipIntro = true});
    level.fingers.SetScreen(1280, 720);
    level.Run(8);  // past the truck's hand-over: the squad is out
    level.At("Enemy")->SetActive(false);
    UIControl& h = level.hub();
    GameObject& view = *level.At("Player/Camera/Main Camera");
    const Vector3 eye = view.transform().position();
    const Vector3 ahead =
        Vector3{view.transform().forward().x, 0, view.transform().forward().z}.normalized();
    const Vector3 side = Vector3::Cross(Vector3::up(), ahead).normalized();

    // Where each mate stands, as offsets (across, along the view) from a spot ahead.
    const struct {
        const char* how;
        float distance;
        Vector2 offsets[3];
    } cases[] = {
        {"shoulder to shoulder", 7, {{-0.6f, 0}, {0, 0}, {0.6f, 0}}},
        {"one behind another, a little aside", 6, {{0, 0}, {0.4f, 2}, {0.8f, 4}}},
        {"huddled close", 4, {{0, 0}, {0.3f, 0.3f}, {-0.3f, 0.5f}}},
        {"further off together", 14, {{-0.5f, 0}, {0, 0.5f}, {0.5f, 0}}},
    };
    const Ref<GameObject> UIControl::*mates[] = {&UIControl::Chris, &UIControl::Fred,
                                                 &UIControl::Sam};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        for (int i = 0; i < 3; ++i) {
            GameObject& mate = *(h.*mates[i]).get();
            Vector3 at = eye + ahead * (c.distance + c.offsets[i].y) + side * c.offsets[i].x;
            at.y = h.player.get()->transform().position().y - 0.9f;
            mate.transform().SetPosition(at);
            // Every mate in the middle of a two-line remark.
            auto* bubble = mate.GetComponentInChildren<ShowDescription>();
            ASSERT_TRUE(bubble) << mate.name;
            bubble->time_dialog = 0;
            bubble->now_time = 0;
            bubble->j = bubble->m = bubble->d = 2;
        }
        level.engine.Step(LevelFixture::kFrame);

        std::vector<render::PlacedWorldText> lines;
        for (const render::PlacedWorldText& t :
             render::LayOutWorldTexts(level.engine, fonts, 1280, 720, 1 << 0))
            if (t.mesh->gameObject().GetComponent<ShowDescription>()) lines.push_back(t);
        EXPECT_GE(lines.size(), 2u) << "the bubbles are not in view";
        for (const auto& line : lines)
            EXPECT_NE(line.mesh->text.find('\n'), std::string::npos) << "no remark shown";
        for (std::size_t a = 0; a < lines.size(); ++a)
            for (std::size_t b = a + 1; b < lines.size(); ++b)
                EXPECT_FALSE(Overlap(lines[a].rect, lines[b].rect))
                    << "\"" << lines[a].mesh->text << "\" runs into \"" << lines[b].mesh->text
                    << "\"";
    }
}

// Every mate in the middle of a two-line remark, its bubble's anchor at `screen` (fractions
// of the screen) `distance` metres from the view.
void StandWithBubbleAt(GameObject& mate, Vector2 screen, float distance, int w, int h) {
    const Camera& view = *Camera::main();
    Ray ray = view.ScreenPointToRay(
        {screen.x * static_cast<float>(w), screen.y * static_cast<float>(h)}, w, h);
    auto* bubble = mate.GetComponentInChildren<ShowDescription>();
    ASSERT_TRUE(bubble) << mate.name;
    const Vector3 lift = bubble->transform().position() - mate.transform().position();
    mate.transform().SetPosition(ray.origin + ray.direction * distance - lift);
    bubble->time_dialog = 0;
    bubble->now_time = 0;
    bubble->j = bubble->m = bubble->d = 2;
}

// Mates standing where their bubbles would reach past the screen's edges or fall on the
// HUD's buttons, heartbeats and lines, with the weapon lowered and raised, on every screen
// shape: every bubble is drawn, whole on the screen, on no widget and on no other bubble.
TEST(SquadBubbles, EveryLineIsWholeOnTheScreenAndClearOfTheHud) {
    render::TextEngine fonts;
    fonts.Init(render::TextEngine::DefaultFontDirs());
    ASSERT_TRUE(fonts.hasFont());
    LevelFixture level(
        LevelStart{.menu = false, .difficulty = 0, .weapons = {0}, .skipIntro = true});
    level.Run(8);  // past the truck's hand-over: the squad is out
    level.At("Enemy")->SetActive(false);
    UIControl& h = level.hub();
    GameObject* mates[] = {h.Chris.get(), h.Fred.get(), h.Sam.get()};
    for (GameObject* mate : mates) {
        mate->GetComponent<AIMain>()->SetEnabled(false);  // standing where they are put
        if (auto* agent = mate->GetComponent<NavMeshAgent>()) agent->SetEnabled(false);
    }

    // Where the bubbles' anchors are seen, as fractions of the screen from its bottom left.
    const struct {
        const char* where;
        float distance;
        Vector2 at[3];
    } cases[] = {
        {"at the left edge, by the squad's heartbeats",
         6,
         {{0.04f, 0.8f}, {0.06f, 0.65f}, {0.03f, 0.5f}}},
        {"at the right edge, under the bag, pause and radar",
         6,
         {{0.96f, 0.93f}, {0.9f, 0.88f}, {0.96f, 0.6f}}},
        {"low on the right, over the fight's buttons",
         8,
         {{0.9f, 0.2f}, {0.85f, 0.1f}, {0.95f, 0.35f}}},
        {"low on the left, over the movement ring",
         8,
         {{0.2f, 0.2f}, {0.15f, 0.3f}, {0.05f, 0.1f}}},
        {"at the top, by the mission lines", 12, {{0.5f, 0.97f}, {0.45f, 0.9f}, {0.55f, 0.85f}}},
        {"close together in the middle", 3, {{0.48f, 0.5f}, {0.5f, 0.52f}, {0.52f, 0.5f}}},
    };
    for (bool raised : {false, true}) {
        if (raised) level.Tap(h.btn_ready);
        ASSERT_EQ(h.ready_ok, raised);
        for (const screen_fit::ScreenShape& shape : screen_fit::kShapes) {
            level.fingers.SetScreen(shape.width, shape.height);
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.where) + (raised ? ", weapon raised, " : ", ") +
                             shape.name);
                for (int i = 0; i < 3; ++i)
                    StandWithBubbleAt(*mates[i], c.at[i], c.distance, shape.width, shape.height);
                level.engine.Step(LevelFixture::kFrame);
                UiSystem& ui = level.engine.Service<UiSystem>();
                ui.Refresh();
                std::vector<screen_fit::Shown> hud = screen_fit::Controls(level.scene(), ui);
                for (const screen_fit::Shown& line : screen_fit::Readings(ui)) hud.push_back(line);
                for (const Ref<GameObject>* heart : {&h.J_pulse, &h.M_pulse, &h.D_pulse, &h.Pulse})
                    if (heart->get()->GetComponent<Image>()->isDrawn())
                        hud.push_back({heart->get(),
                                       heart->get()->GetComponent<RectTransform>()->ScreenRect()});

                std::vector<render::PlacedWorldText> lines;
                // The camp's walls hide none of them here: this is about where they go.
                for (const render::PlacedWorldText& t :
                     render::LayOutWorldTexts(level.engine, fonts, shape.width, shape.height, 0))
                    if (t.mesh->gameObject().GetComponent<ShowDescription>()) lines.push_back(t);
                EXPECT_EQ(lines.size(), 3u) << "a bubble is not drawn";
                const float w = static_cast<float>(shape.width),
                            hgt = static_cast<float>(shape.height);
                for (std::size_t a = 0; a < lines.size(); ++a) {
                    const render::PixelRect& r = lines[a].rect;
                    const std::string& said = lines[a].mesh->text;
                    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= hgt)
                        << "\"" << said << "\" runs off the screen: " << r.x << "," << r.y << " "
                        << r.w << "x" << r.h;
                    for (const screen_fit::Shown& widget : hud)
                        EXPECT_FALSE(screen_fit::Intersection({r.x, r.y, r.w, r.h}, widget.rect))
                            << "\"" << said << "\" lies under "
                            << screen_fit::PathOf(*widget.object);
                    for (std::size_t b = a + 1; b < lines.size(); ++b)
                        EXPECT_FALSE(Overlap(r, lines[b].rect))
                            << "\"" << said << "\" runs into \"" << lines[b].mesh->text << "\"";
                }
            }
        }
    }
}

}  // namespace
}  // namespace drav::test
