#include "i18n/language.h"
#include "missions/generate.h"
#include "missions/mission.h"
#include "platform/ui/text.h"
#include "tests/level/level_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace drav::test {
namespace {

using content::LevelStart;

// The story's places as a player meets them, with the monsters kept away so that each
// step can be watched alone.
class LevelStory : public ::testing::Test {
  protected:
    LevelStory()
        : level(LevelStart{.menu = false, .difficulty = 0, .weapons = {0}, .skipIntro = true}) {
        level.Run(0.2f);
        level.At("Enemy")->SetActive(false);
    }
    GameObject& Player() { return *level.hub().player.get(); }
    void WalkInto(const char* place, Vector3 offset = {}) {
        Player().transform().SetPosition(level.At(place)->transform().position() + offset +
                                         Vector3{0, 1, 0});
        level.Run(0.5f);
    }
    LevelFixture level;
};

// At a generator the take button comes; holding still through the repair restores it and
// starts the hub's countdown.
TEST_F(LevelStory, AGeneratorIsRepairedWithTheTakeButton) {
    WalkInto("gerador2/Generate_1/01", {1.8f, 0, 0});
    UIControl& h = level.hub();
    ASSERT_TRUE(h.btn_take.get()->activeSelf());
    level.Tap(h.btn_take);
    level.Run(36);
    auto& g = *level.At("gerador2/Generate_1/01")->GetComponent<generate>();
    EXPECT_TRUE(g.complite);
    EXPECT_EQ(h.ready_generate, 1);
    EXPECT_TRUE(h.generate_time_text.get()->enabled());
}

// Without power the radio point only tells the player to restore the generators; with
// power its exchange begins.
TEST_F(LevelStory, TheRadioPointWaitsForPower) {
    UIControl& h = level.hub();
    WalkInto("Radio_Point");
    EXPECT_TRUE(h.text_mission.get()->enabled());
    EXPECT_EQ(h.text_mission.get()->text, level.At("Language")->GetComponent<Language>()->Entry(0));
    auto& radio = *level.At("Radio_Point")->GetComponent<Mission>();
    EXPECT_FALSE(radio.mission_complete);

    WalkInto("Observation_Post", {0, 0, -30});  // out again
    h.generate_complete = true;
    WalkInto("Radio_Point");
    EXPECT_TRUE(radio.mission_complete);
}

// Once the helicopter is called, the pad ends the level with the end screen.
TEST_F(LevelStory, ThePadEndsTheLevelOnceTheHelicopterIsCalled) {
    auto& radio = *level.At("Radio_Point")->GetComponent<Mission>();
    radio.mission_complete = true;
    radio.dialog = true;
    WalkInto("Mission_End");
    EXPECT_TRUE(level.At("End_UI")->activeSelf());
    EXPECT_TRUE(level.At("End_Camera")->activeSelf());
    EXPECT_FALSE(Player().activeSelf());
    EXPECT_EQ(Prefs::GetInt("Complite"), 1);
}

}  // namespace
}  // namespace drav::test
