/*
 * Plays the radio point's timeline from the first contact to the helicopter's arrival and, on
 * levels 1 and 2, through the second exchange. Walking in with the power on starts the clock, and
 * the lines follow from its time. While dialog is true the clock is held: the countdown sets it,
 * and the end of the countdown either leaves it so or releases it, depending on level_now. Since
 * the clock only runs forward, the step tables have to be in rising order.
 */
#include "tests/missions/mission_level.h"

#include "missions/holicopter.h"
#include "platform/anim/clip_player.h"
#include "platform/physics/collider.h"

#include <gtest/gtest.h>

namespace drav::test {
namespace {

Collider& RadioTrigger(MissionLevel& level) {
    return *level.radio->gameObject().GetComponent<Collider>();
}

TEST(RadioPoint, WithoutPowerItOnlyExplains) {
    struct Case {
        const char* name;
        bool generatorsComplete;
        bool dialog;
    };
    // Either condition alone keeps the exchange from starting: missing power, or a dialog flag
    // that is already true although the power is on. Both cases show the same entry 0.
    const Case cases[] = {{"no power", false, false}, {"timeline paused", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionLevel level;
        level.hub->generate_complete = c.generatorsComplete;
        level.radio->dialog = c.dialog;
        level.WalkTo(kRadio);
        EXPECT_TRUE(level.textMission->enabled());
        EXPECT_EQ(level.textMission->text, level.Entry(0));
        EXPECT_FALSE(level.radio->mission_complete);
        // Five seconds at the default frame, enough for a clock started by mistake to show.
        level.Frames(20);
        EXPECT_EQ(level.radio->time, 0);
        level.WalkTo(kStart);
        EXPECT_FALSE(level.textMission->enabled());
    }
}

TEST(RadioPoint, FirstExchangeLineByLine) {
    MissionLevel level;
    level.StartExchange();
    // mission_complete turns true as the exchange starts, not when it is over, so on its own it
    // does not mean that the lines have been played.
    ASSERT_TRUE(level.radio->mission_complete);
    struct Step {
        float at;        // timeline clock, seconds
        int line;        // entry on the mission line
        bool shown;      // the mission line is drawn
        bool radioOn;    // the radio point's trigger is on
        bool countdown;  // the helicopter countdown runs
    };
    // Between windows the last line stays.
    const Step steps[] = {
        {1, 17, true, true, false},  {4, 18, true, true, false},  {7, 18, true, true, false},
        {10, 19, true, true, false}, {16, 20, true, true, false}, {19, 21, true, true, false},
        {22, 22, true, true, false}, {25, 24, true, true, false}, {27.1f, 24, false, false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        level.RunTimelineTo(s.at);
        EXPECT_EQ(level.textMission->text, level.Entry(s.line));
        EXPECT_EQ(level.textMission->enabled(), s.shown);
        EXPECT_EQ(RadioTrigger(level).enabled(), s.radioOn);
        EXPECT_EQ(level.radio->operation_sos, s.countdown);
    }
    // The countdown holds the timeline.
    EXPECT_TRUE(level.radio->dialog);
    float paused = level.radio->time;
    // Ten seconds, well inside the 60 of the countdown, so its end cannot release the clock during
    // the check.
    level.Frames(40);
    EXPECT_EQ(level.radio->time, paused);
}

TEST(RadioPoint, CountdownText) {
    struct Case {
        float left;
        const char* text;
    };
    // Minutes are taken before rounding, so 59.75 reads 00:60 and not 01:00. Halves go to the even
    // second: 59.5 gives 60 but 58.5 gives 58. In 125.5, two minutes leave 5.5, which becomes 06.
    const Case cases[] = {{59.75f, "00:60"}, {59.5f, "00:60"}, {59.25f, "00:59"}, {58.5f, "00:58"},
                          {30, "00:30"},     {9.6f, "00:10"},  {9.4f, "00:09"},   {0.25f, "00:00"},
                          {60, "01:00"},     {125.5f, "02:06"}};
    for (const Case& c : cases) EXPECT_EQ(SosCountdownText(c.left), c.text) << c.left;
}

TEST(RadioPoint, CountdownReadsSixtyFirst) {
    MissionLevel level;
    level.StartExchange();
    level.RunTimelineTo(27.1f);
    ASSERT_TRUE(level.radio->operation_sos);
    // The countdown runs from the next frame on.
    EXPECT_EQ(level.radio->gererate_time, 60);
    level.Frames(1);
    EXPECT_EQ(level.radio->gererate_time, 59.75f);
    EXPECT_TRUE(level.countdown->enabled());
    EXPECT_EQ(level.countdown->text, "00:60");
    level.Frames(1);
    EXPECT_EQ(level.countdown->text, "00:60");  // 59.5 s: the half goes to the even 60
    level.Frames(1);
    EXPECT_EQ(level.countdown->text, "00:59");
    // The two fields hold the same remaining time after each countdown frame checked here.
    EXPECT_EQ(level.radio->generate_sec, level.radio->gererate_time);
}

TEST(RadioPoint, CountdownEndByDifficulty) {
    struct Case {
        float level_now;
        const char* clip;
        bool bossShown;
        bool dialog;
    };
    // On level 0 the helicopter plays "scene", the boss stays hidden and the timeline remains
    // held. On levels 1 and 2 it plays "scene_2", the boss appears and dialog turns false, which
    // lets the clock run on to the second exchange.
    const Case cases[] = {
        {0, "scene", false, true}, {1, "scene_2", true, false}, {2, "scene_2", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level_now);
        MissionLevel level;
        level.hub->level_now = c.level_now;
        level.StartExchange();
        level.RunTimelineTo(27.1f);
        ASSERT_FALSE(level.helicopter.body->activeSelf());
        level.Frames(240);  // 60 s of countdown: 0 s left, not yet below
        ASSERT_TRUE(level.radio->operation_sos);
        // The 241st frame takes the remaining time from 0 to -0.25, and only a value below zero
        // ends the countdown.
        level.Frames(1);
        EXPECT_FALSE(level.radio->operation_sos);
        EXPECT_TRUE(level.helicopter.body->activeSelf());
        EXPECT_EQ(level.helicopter.body->GetComponent<ClipPlayer>()->currentClip(), c.clip);
        // The stop flag is what makes the top rotor slow down.
        EXPECT_TRUE(level.helicopter.topRotor->GetComponent<holicopter>()->stop);
        EXPECT_EQ(level.boss->activeSelf(), c.bossShown);
        EXPECT_EQ(level.radio->dialog, c.dialog);
        EXPECT_EQ(level.countdown->text, "");
        EXPECT_FALSE(level.countdown->enabled());
    }
}

TEST(RadioPoint, SecondExchangeOffEasyOnly) {
    // "Easy": the helicopter lands and the timeline never reaches the second exchange.
    {
        MissionLevel level;
        level.StartExchange();
        level.RunTimelineTo(27.1f);
        // 241 frames end the countdown. The other 200 are 50 s, which would carry a running clock
        // from 27.25 far past the second exchange, so a time below 35 shows that it is held.
        level.Frames(241 + 200);
        EXPECT_LT(level.radio->time, 35);
        EXPECT_FALSE(level.boss->activeSelf());
        EXPECT_FALSE(level.textMission->enabled());
    }
    MissionLevel level;
    level.hub->level_now = 1;
    level.StartExchange();
    level.RunTimelineTo(27.1f);
    level.Frames(241);
    // The clock must be released here, or RunTimelineTo would give up after 1000 frames without
    // reaching the first step.
    ASSERT_FALSE(level.radio->dialog);
    struct Step {
        float at;
        int line;
        bool shown;
    };
    // Entry 43 is still shown at 45.5, and 45 at 55.5. At 56.5 the line is hidden while its text
    // stays, so text and visibility are checked apart.
    const Step steps[] = {{35.5f, 43, true}, {45.5f, 43, true}, {47, 44, true},
                          {53, 45, true},    {55.5f, 45, true}, {56.5f, 45, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        level.RunTimelineTo(s.at);
        EXPECT_EQ(level.textMission->text, level.Entry(s.line));
        EXPECT_EQ(level.textMission->enabled(), s.shown);
        EXPECT_FALSE(RadioTrigger(level).enabled());
    }
    // The end of the second exchange holds the clock again. With mission_complete already true,
    // both flags that the pick-up waits for are now set.
    EXPECT_TRUE(level.radio->dialog);
    float finished = level.radio->time;
    level.Frames(20);
    EXPECT_EQ(level.radio->time, finished);
}

}  // namespace
}  // namespace drav::test
