/*
 * Steps UIControl_Online through single frames and checks the places where its heartbeat, monster
 * drain, death and weapon switch follow their own rules. Each test sets the fields by hand on a
 * fresh level, runs frames of a fixed length, and reads the result from fields, animations or the
 * objects shown.
 */
#include "core/ui_control_online.h"
#include "tests/core/hub_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drav {
namespace {

using Level = test::HubLevel<UIControl_Online>;

// The hub without online play differs from UIControl in four rules of its frame.

TEST(HubWithoutOnline, HeartbeatPlaysEvenOnAHiddenIndicator) {
    Level level;
    level.hub.heath = 50;
    level.hub.Pulse->SetActive(false);
    level.Frames(1, 0.5f);
    EXPECT_EQ(test::StatesPlayed(*level.scene.pulseAnim),
              std::vector<std::string>{"Pulse_Attention"});
}

TEST(HubWithoutOnline, GrabbingMonsterDrainsTwoPerSecondAndDeathIsTheSinglePlayerOne) {
    Level level;
    UIControl_Online& h = level.hub;
    h.heath = 50;
    h.timer_dysplay_monster01 = 1.5f;
    level.Frames(1, 0.5f);  // +0.5 regeneration, -1 drain
    EXPECT_FLOAT_EQ(h.heath, 49.5f);

    // The monster's clock still runs from the frame before, which is why the drain applies again
    // without being set up a second time.
    h.heath = 0.5f;
    level.Frames(1, 0.5f);  // 0.5 + 0.5 - 1 = 0: dead
    EXPECT_TRUE(h.btnDie->activeSelf());
    EXPECT_TRUE(h.btn_D->activeSelf());
    EXPECT_EQ(h.timer_dysplay_monster01, 0.0f);
    EXPECT_EQ(level.scene.playerAnim->currentState(), "DIE");
}

TEST(HubWithoutOnline, SwitchEndsWithTheReadyButtonAndNoOwnershipTest) {
    Level level;
    UIControl_Online& h = level.hub;
    h.type_weapon = 2;
    h.Avtomat = h.Shotgun = true;
    h.btn_switch->SetActive(false);
    h.btn_ready->SetActive(false);
    h.play_animation_switch = true;
    level.Frames(1, 0.7f);
    EXPECT_TRUE(h.btn_switch->activeSelf());
    EXPECT_TRUE(h.btn_ready->activeSelf());
    EXPECT_EQ(h.weapon_berreta, h.avtomat);
}

}  // namespace
}  // namespace drav
