/*
 * Puts the player on the landing pad, in deep water or on a radar waypoint, and checks what the
 * mission objects do in the single frame that follows. WalkTo moves the player and runs that
 * frame, so flags, kills and playing time must be set before it. On the pad this stores progress,
 * copies the results into the end screen and hands over to its camera, whose own clock then brings
 * up the closing lines. The rotor tests switch the helicopter on directly and measure turns per
 * frame.
 */
#include "tests/missions/mission_level.h"

#include "missions/ai_pos_radar.h"
#include "missions/holicopter.h"
#include "missions/radar_mission.h"
#include "missions/water_die.h"
#include "platform/anim/clip_player.h"
#include "platform/graphics/camera.h"
#include "platform/math/mathf.h"
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drav::test {
namespace {

/// The level with the radio exchange over, ready for the pick-up.
struct ReadyForPickup : MissionLevel {
    ReadyForPickup() {
        // The pick-up reacts only when both flags are true. Setting them here skips the timed
        // exchange, which the radio point tests play through.
        radio->mission_complete = true;
        radio->dialog = true;
    }
};

TEST(Pickup, StoresProgress) {
    struct Case {
        int stored;
        float level_now;
        int expected;
    };
    // With nothing stored, finishing on level 0, 1 or 2 stores 1. A stored 1 rises to 2 only when
    // level_now is 1; on 0 or 2 it stays 1. A stored 2 is never lowered.
    const Case cases[] = {{0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {1, 0, 1}, {1, 1, 2},
                          {1, 2, 1}, {2, 1, 2}, {2, 2, 2}, {2, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " on " + std::to_string(c.level_now));
        ReadyForPickup level;
        // For 0 nothing is written, so those cases start with the key absent. Each case builds its
        // own level with a fresh store directory, so no progress leaks from one case to the next.
        if (c.stored) Prefs::SetInt("Complite", c.stored);
        level.hub->level_now = c.level_now;
        level.WalkTo(kPad);
        EXPECT_EQ(Prefs::GetInt("Complite"), c.expected);
    }
}

TEST(Pickup, WaitsForTheEndOfTheExchange) {
    struct Case {
        bool mission_complete, dialog;
    };
    // The fourth pairing, both true, is the one that sets off the pick-up. A false dialog beside a
    // true mission_complete is the state in which the timeline is still running.
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        MissionLevel level;
        level.radio->mission_complete = c.mission_complete;
        level.radio->dialog = c.dialog;
        level.WalkTo(kPad);
        EXPECT_FALSE(level.end.camera->activeSelf());
        EXPECT_TRUE(level.player->activeSelf());
        // GetInt could not tell a missing key from a stored 0, so the key itself is looked for.
        EXPECT_FALSE(Prefs::HasKey("Complite"));
    }
}

TEST(Pickup, SwitchesToTheEndScreen) {
    ReadyForPickup level;
    level.hub->CountKill = 7;
    level.hub->time_game = 90;
    level.WalkTo(kPad);
    EXPECT_TRUE(level.end.camera->activeSelf());
    EXPECT_TRUE(level.end.ui->activeSelf());
    EXPECT_EQ(level.end.final->kill, 7);
    EXPECT_EQ(level.end.final->time_end, 90);
    // These objects are switched off, not destroyed, so the pointers kept by the level can still
    // be read. The hub goes off too, which is why its kills and time have to be in Final by now.
    std::vector<GameObject*> off = {level.player, &level.hub->gameObject(), level.enemy};
    off.insert(off.end(), level.squad.begin(), level.squad.end());
    for (GameObject* o : off) EXPECT_FALSE(o->activeSelf()) << o->name;
    EXPECT_EQ(level.helicopter.body->GetComponent<ClipPlayer>()->currentClip(), "scene_end");
}

TEST(EndCamera, ClosingLinesAndStatistics) {
    ReadyForPickup level;
    level.hub->CountKill = 12;
    level.hub->time_game = 90;  // 1.5 minutes: shown as 2
    level.WalkTo(kPad);
    Final& end = *level.end.final;
    Text& lines = *end.text.get();
    Text& stats = *end.stats.get();
    struct Step {
        float at;
        bool image;
        int line;  // -1: nothing written yet
        bool statistics;
    };
    // The samples lie a quarter second either side of 7 s and 12 s. They show that the picture and
    // first line come between 6.75 and 7.25, and the second line with the statistics between 11.75
    // and 12.25, without fixing what happens exactly on the boundary.
    const Step steps[] = {{6.75f, false, -1, false},
                          {7.25f, true, 26, false},
                          {11.75f, true, 26, false},
                          {12.25f, true, 27, true}};
    // The rows must stay in rising order: the clock only runs forward, and each row continues from
    // the state the last one left.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        while (end.time < s.at) level.Frames(1);
        EXPECT_EQ(end.image->activeSelf(), s.image);
        EXPECT_EQ(lines.text, s.line < 0 ? "" : level.Entry(s.line));
        EXPECT_EQ(stats.text, s.statistics ? "Statistic\nkill: 12\ntime: 2 minutes" : "");
        // The camera keeps its eyes on the helicopter.
        Vector3 toModel =
            (level.helicopter.body->transform().position() - end.transform().position())
                .normalized();
        // For unit vectors a dot product of 0.9999 allows the view to be about 0.8 degrees off the
        // helicopter.
        EXPECT_GT(Vector3::Dot(end.transform().forward(), toModel), 0.9999f);
    }
}

TEST(EndCamera, PlayingTimeInWholeMinutes) {
    struct Case {
        float seconds;
        const char* minutes;
    };
    // Minutes are rounded to the nearest whole, and halves go to the even number: 90 s is 1.5 and
    // gives 2, 150 s is 2.5 and also gives 2, 210 s is 3.5 and gives 4.
    const Case cases[] = {{0, "0"},   {29, "0"},  {31, "1"},   {90, "2"},
                          {150, "2"}, {210, "4"}, {3600, "60"}};
    for (const Case& c : cases)
        EXPECT_EQ(StatisticsText(3, c.seconds),
                  std::string("Statistic\nkill: 3\ntime: ") + c.minutes + " minutes")
            << c.seconds;
}

TEST(EndCamera, ButtonLoadsTheFirstScene) {
    ReadyForPickup level;
    // The button loads the scene with index 0, so one has to be registered before the click. Its
    // only object serves as proof that this scene was built.
    level.engine.scenes().Register(0, "Start", [](Scene& s) { s.CreateObject("Scene_One"); });
    level.WalkTo(kPad);
    Transform* menu = level.end.ui->transform().Find("Menu");
    ASSERT_NE(menu, nullptr);
    menu->gameObject().GetComponent<Button>()->onClick.Invoke();
    level.Frames(1);
    // The engine is asked for its scene again, because level.scene was bound before the load.
    EXPECT_EQ(level.engine.scene().buildIndex(), 0);
    EXPECT_NE(level.engine.scene().Find("Scene_One"), nullptr);
}

TEST(Rotor, TailRotorSpinsSteadilyAboutItsXAxis) {
    MissionLevel level;
    GameObject& tail = *level.helicopter.tailRotor;
    level.helicopter.body->SetActive(true);
    // A frame of zero length lets the newly activated rotor start without turning, so the first
    // angle is a true baseline.
    level.Frames(1, 0);
    Quaternion previous = tail.transform().localRotation();
    // Past 90 degrees and round: every frame turns the rotor by the same angle.
    for (int i = 0; i < 40; ++i) {
        level.Frames(1);
        Quaternion now = tail.transform().localRotation();
        EXPECT_NEAR(Quaternion::Angle(previous, now), 22.5f, 0.05f) << i;
        previous = now;
    }
    // 40 frames of 22.5 degrees make 900, two and a half turns: the field keeps adding up and is
    // not wrapped at 360. Despite its name it drives a turn about X here.
    EXPECT_EQ(tail.GetComponent<holicopter>()->rot_z, 900);
    // A turn about X keeps the up vector in the YZ plane, so its x part stays 0.
    Vector3 up = tail.transform().localRotation() * Vector3::up();
    EXPECT_NEAR(up.x, 0, 1e-4f);  // the X axis stays put
}

TEST(Rotor, TopRotorSlowsAfterArrival) {
    MissionLevel level;
    level.helicopter.body->SetActive(true);
    holicopter& top = *level.helicopter.topRotor->GetComponent<holicopter>();
    auto turn = [&] {
        float before = top.rot_z;
        level.Frames(1, 0.125f);
        // Repeat brings the difference into 0 to 360, so the result is the same whether or not
        // rot_z wraps. This works only while one frame turns the rotor by less than a full circle.
        return Mathf::Repeat(top.rot_z - before, 360);
    };
    EXPECT_NEAR(turn(), 90, 1e-3f);  // 720 degrees a second
    top.stop = true;
    for (int i = 0; i < 40; ++i) turn();  // 5 s after arrival
    // 45 degrees in an eighth of a second is 360 a second, half the speed before the stop.
    EXPECT_NEAR(turn(), 45, 1e-3f);
    // It turns about its own Z axis, kept level by the builder's 90 degrees about X.
    Vector3 axis = top.transform().rotation() * Vector3::forward();
    // The sign is dropped because the axis may point up or down.
    EXPECT_NEAR(std::abs(axis.y), 1, 1e-4f);
}

TEST(DeepWater, DrownsThePlayer) {
    MissionLevel level;
    content::MissionLinks links{*level.player, level.hub->gameObject(),
                                *level.scene.Find("Language")};
    {
        Scene::BuildScope build(level.scene);
        content::BuildDeepWater(level.scene, {0, 0, 80}, {20, 3, 20}, links);
    }
    level.Frames(1);
    // The button is still hidden with the water in place, so it is the walk into it that brings
    // the button up.
    EXPECT_FALSE(level.hub->btnDie->activeSelf());
    level.WalkTo({0, 0, 80});
    EXPECT_TRUE(level.hub->btnDie->activeSelf());
    EXPECT_TRUE(level.hub->btn_D->activeSelf());
    // The level starts with btn_F on and btn_D off, so both checks see a real change.
    EXPECT_FALSE(level.hub->btn_F->activeSelf());
    EXPECT_EQ(level.playerAnim->currentState(), "DIE");
    EXPECT_FALSE(level.view->enabled());
    EXPECT_FALSE(level.player->GetComponent<MoveController>()->active_walk);
}

TEST(RadarWaypoint, PointsTheGuideAtTheNextGoal) {
    MissionLevel level;
    content::MissionLinks links{*level.player, level.hub->gameObject(),
                                *level.scene.Find("Language")};
    content::RadarParts radar;
    GameObject* second = nullptr;
    {
        Scene::BuildScope build(level.scene);
        GameObject& first = level.scene.CreateObject("Goal_1");
        second = &level.scene.CreateObject("Goal_2");
        // The radar comes first, since the waypoint needs its parts to know which guide to
        // redirect.
        radar = content::BuildRadar(level.scene, links, first);
        content::BuildRadarWaypoint(level.scene, "Waypoint_1", {0, 0, -80}, {6, 3, 6}, radar,
                                    *second);
    }
    level.Frames(1);
    // The first goal is compared by name because its reference ended with the block above.
    EXPECT_EQ(radar.guide->Target.get()->name, "Goal_1");
    level.WalkTo({0, 0, -80});
    EXPECT_EQ(radar.guide->Target.get(), second);
}

}  // namespace
}  // namespace drav::test
