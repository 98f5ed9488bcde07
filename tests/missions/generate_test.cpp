#include "tests/missions/mission_level.h"

#include "platform/audio/audio_source.h"
#include "platform/math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace drav::test {
namespace {

constexpr Vector3 kBeside{-1.8f, 0, 0};  // inside a generator's volume, west of its body

/// The level with the player standing at generator `index` (0..3).
struct AtGenerator : MissionLevel {
    explicit AtGenerator(int index, Vector3 offset = kBeside)
        : g(*generators[static_cast<std::size_t>(index)]) {
        WalkTo(kGenerators[static_cast<std::size_t>(index)] + offset);
    }
    generate& g;

    /// The take button, pressed while the repair is offered.
    void PressTake() { hub->take(); }
    AudioSource& hum() { return *g.gameObject().GetComponent<AudioSource>(); }
};

TEST(Generator, OffersItsRepairOnEntry) {
    const int starts[] = {2, 4, 5, 6};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        AtGenerator level(i);
        EXPECT_EQ(level.hub->take_now, starts[i]);
        EXPECT_TRUE(level.repairLine->enabled());
        EXPECT_EQ(level.repairLine->text, "0%");
        EXPECT_EQ(level.hub->Ammo_name, "0" + std::to_string(i + 1));
        EXPECT_TRUE(level.hub->btn_take->activeSelf());
        EXPECT_FALSE(level.hub->btn_R->activeSelf());
    }
}

TEST(Generator, RestoredOneOffersNothing) {
    MissionLevel level;
    level.generators[0]->complite = true;
    level.WalkTo(kGenerators[0] + kBeside);
    EXPECT_EQ(level.hub->take_now, 0);
    EXPECT_FALSE(level.hub->btn_take->activeSelf());
    EXPECT_EQ(level.hub->Ammo_name, "");
}

TEST(Generator, LeavingWithdrawsTheOffer) {
    AtGenerator level(1);
    level.hub->btn_ready->SetActive(false);
    level.WalkTo(kStart);
    EXPECT_TRUE(level.hub->btn_ready->activeSelf());
    EXPECT_FALSE(level.repairLine->enabled());
    EXPECT_FALSE(level.hub->btn_take->activeSelf());
    EXPECT_FALSE(level.g.ready);
}

TEST(Generator, RepairFacesThePlayerToTheGenerator) {
    // Standing west, north and east of it: the player turns to face the generator and the
    // look controller takes that heading in degrees.
    struct Case {
        Vector3 offset;
        float yaw;
    };
    const Case cases[] = {{{-1.8f, 0, 0}, 90}, {{0, 0, 1.8f}, 180}, {{1.8f, 0, 0}, 270}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        AtGenerator level(2, c.offset);
        level.PressTake();
        ASSERT_TRUE(level.g.ready);
        level.Frames(40);  // 10 s at 3 % a second
        EXPECT_EQ(level.g.status, 30);
        EXPECT_EQ(level.repairLine->text, "30%");
        EXPECT_NEAR(level.player->transform().eulerAngles().y, c.yaw, 0.01f);
        EXPECT_NEAR(level.view->spot, c.yaw, 0.01f);
        EXPECT_FALSE(level.hum().enabled());
        // Looking round again starts from the generator's heading.
        level.view->reset_y();
        EXPECT_NEAR(level.player->transform().eulerAngles().y, c.yaw, 0.01f);
    }
}

TEST(Generator, HalfwayRepairKeepsItsProgress) {
    AtGenerator level(0);
    level.PressTake();
    ASSERT_TRUE(level.g.ready);
    level.Frames(64);  // 48 %
    level.WalkTo(kStart);
    EXPECT_FALSE(level.g.ready);
    level.Frames(20);
    EXPECT_EQ(level.g.status, 48);
    level.WalkTo(kGenerators[0] + kBeside);
    EXPECT_EQ(level.repairLine->text, "48%");
    level.PressTake();
    ASSERT_TRUE(level.g.ready);
    level.Frames(1);
    EXPECT_EQ(level.g.status, 48.75f);
}

TEST(Generator, CompletionRestoresItAndGivesTheControlsBack) {
    AtGenerator level(3);
    level.g.status = 99;
    level.PressTake();
    ASSERT_TRUE(level.g.ready);
    level.Frames(1);  // 99.75 %
    EXPECT_FALSE(level.g.complite);
    EXPECT_FALSE(level.hum().enabled());
    level.Frames(1);  // 100.5 %
    EXPECT_TRUE(level.g.complite);
    EXPECT_TRUE(level.hum().enabled());
    EXPECT_EQ(level.hub->ready_generate, 1);
    EXPECT_FALSE(level.repairLine->enabled());
    EXPECT_FALSE(level.hub->btn_take->activeSelf());
    EXPECT_TRUE(level.hub->btn_ready->activeSelf());
    EXPECT_EQ(level.hub->take_now, 0);
    EXPECT_FALSE(level.g.ready);
    EXPECT_TRUE(level.player->GetComponent<MoveController>()->enabled());
    // Done: more frames change nothing.
    level.Frames(8);
    EXPECT_EQ(level.g.status, 100.5f);
    EXPECT_EQ(level.hub->ready_generate, 1);
}

TEST(Generator, ExpiredCountdownDoesNotRestartARepairByItself) {
    // Generators 2 to 4 end their repair with their own code, so none stays in repair
    // after it is restored; when the hub's countdown runs out with the player still
    // standing there, the generator waits at 0 % for a new repair.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        AtGenerator level(i);
        level.g.status = 99.5f;
        level.PressTake();
        ASSERT_TRUE(level.g.ready);
        level.Frames(1);
        ASSERT_TRUE(level.g.complite);
        level.hub->gererate_time = 0.1f;  // the countdown runs out in the next frame
        level.Frames(1);
        ASSERT_FALSE(level.g.complite);
        level.Frames(20);
        EXPECT_EQ(level.g.status, 0);
        EXPECT_FALSE(level.g.ready);
    }
}

}  // namespace
}  // namespace drav::test
