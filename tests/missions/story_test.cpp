#include "tests/missions/mission_level.h"

#include "platform/anim/clip_player.h"
#include "platform/ui/button.h"

#include <gtest/gtest.h>

namespace drav::test {
namespace {

// The whole level on each difficulty: four repairs, the radio exchange, the countdown, the
// helicopter (and the boss), the pick-up, the end screen and back to the first scene.
TEST(MissionStory, FromTheGeneratorsToTheEndScreen) {
    struct Case {
        float level_now;
        const char* clip;
        bool boss;
        int complite;
    };
    const Case cases[] = {{0, "scene", false, 1}, {1, "scene_2", true, 1}, {2, "scene_2", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level_now);
        MissionLevel level;
        level.engine.scenes().Register(0, "Start", [](Scene& s) { s.CreateObject("Scene_One"); });
        level.hub->level_now = c.level_now;
        level.hub->CountKill = 5;

        for (std::size_t i = 0; i < 4; ++i) {
            level.WalkTo(kGenerators[i] + Vector3{-1.8f, 0, 0});
            level.hub->take();
            ASSERT_TRUE(level.generators[i]->ready) << i;
            level.Frames(134);  // 33.5 s: 100.5 %
            ASSERT_TRUE(level.generators[i]->complite) << i;
            level.WalkTo(kStart);
        }
        level.Frames(1);
        ASSERT_TRUE(level.hub->generate_complete);

        level.WalkTo(kRadio);
        ASSERT_TRUE(level.radio->mission_complete);
        level.RunTimelineTo(27.1f);
        level.WalkTo(kStart);
        level.Frames(241);  // the countdown
        EXPECT_EQ(level.helicopter.body->GetComponent<ClipPlayer>()->currentClip(), c.clip);
        EXPECT_EQ(level.boss->activeSelf(), c.boss);
        level.Frames(140);  // the second exchange, where there is one
        ASSERT_TRUE(level.radio->dialog);

        level.hub->time_game = 1000;
        level.WalkTo(kPad);
        EXPECT_EQ(Prefs::GetInt("Complite"), c.complite);
        ASSERT_TRUE(level.end.camera->activeSelf());
        level.Frames(52);  // 13 s
        EXPECT_EQ(level.end.final->stats.get()->text, "Statistic\nkill: 5\ntime: 17 minutes");

        level.end.ui->transform()
            .Find("Menu")
            ->gameObject()
            .GetComponent<Button>()
            ->onClick.Invoke();
        level.Frames(1);
        EXPECT_EQ(level.engine.scene().buildIndex(), 0);
    }
}

}  // namespace
}  // namespace drav::test
