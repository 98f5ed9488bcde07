// The squad's chatter over the mates as the player's view draws it: however the mates
// stand, no line is drawn over another.
#include "inventory/show_description.h"
#include "platform/render/world_text_layout.h"
#include "platform/ui/text_mesh.h"
#include "tests/level/level_fixture.h"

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

}  // namespace
}  // namespace drav::test
