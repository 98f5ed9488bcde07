/*
 * Runs squad mates frame by frame at 30 frames a second and checks which node they follow and how
 * they move towards it. The formation fixture builds and links player, anchor and mate, then
 * scripts the random draws, so that a draw's result can be read from the mate's player field. The
 * follow tests instead give a lone mate a node that fills all six of its points, so a draw cannot
 * change where it is heading.
 */
#include "squad_scene.h"

#include "platform/math/mathf.h"

#include <cmath>

namespace drav::test {
namespace {

// The anchor from its template, with the player beside it and Chris linked to both.
class SquadMateFormation : public SquadScene {
  protected:
    GameObject* anchor = nullptr;
    AIMain* mate = nullptr;

    void SetUp() override {
        scene.CreateObject("Player").transform().SetPosition({0, 0, 0});
        anchor = engine.templates().Instantiate(scene, content::kSquadAnchor, {0, 0, -4},
                                                Quaternion::identity());
        mate = engine.templates()
                   .Instantiate(scene, content::kChris, {0, 0, -8}, Quaternion::identity())
                   ->GetComponent<AIMain>();
        // Left enabled, the bubble would draw random numbers too and use up the values scripted
        // for the formation draw.
        mate->Dialog->GetComponent<ShowDescription>()->SetEnabled(false);
        content::LinkSquad(scene);
    }
    GameObject* Point(int i) {
        return &anchor->transform().Find("AIPos_" + std::to_string(i))->gameObject();
    }
};

TEST_F(SquadMateFormation, LinkingGivesEachMateTheSixPointsAndTheHub) {
    const Ref<GameObject> AIMain::*fields[] = {&AIMain::AIPos_0, &AIMain::AIPos_1,
                                               &AIMain::AIPos_2, &AIMain::AIPos_3,
                                               &AIMain::AIPos_4, &AIMain::AIPos_5};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(mate->*fields[i], Point(i)) << i;
    // Linking starts the mate on the anchor itself, not on one of the points; a draw that picks
    // nothing therefore leaves it there.
    EXPECT_EQ(mate->player, anchor);
    EXPECT_EQ(mate->UI, scene.Find("UI"));
    EXPECT_EQ(hub->Chris, &mate->gameObject());
    EXPECT_EQ(hub->Fred, nullptr);  // no such mate in this scene
    EXPECT_EQ(anchor->GetComponent<AIPos>()->player, scene.Find("Player"));
}

TEST_F(SquadMateFormation, TheDrawPicksTheNode) {
    struct Case {
        int r;
        int point;  // -1: the node followed stays
    };
    // The cases sit on both ends of each band: 1 to 20 gives point 4, 21 to 40 point 3, 41 to 60
    // point 2, 61 to 80 point 1, 81 to 99 point 0 and 101 to 119 point 5. The values 0 and 100
    // fall in no band.
    const Case cases[] = {{0, -1}, {1, 4},  {20, 4}, {21, 3}, {40, 3},   {41, 2},  {60, 2},
                          {61, 1}, {80, 1}, {81, 0}, {99, 0}, {100, -1}, {101, 5}, {119, 5}};
    // The first frame makes a draw of its own, so it is spent before any value is scripted.
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        // Without this reset a draw that picks nothing, such as 100 right after 99, would still
        // show point 0 from the case before.
        mate->player = anchor;
        mate->update_pos = 15;  // the next frame passes the period
        engine.random().Script({static_cast<double>(c.r)});
        Frames(1);
        EXPECT_EQ(engine.random().scriptedLeft(), 0u);
        EXPECT_EQ(mate->player, c.point < 0 ? anchor : Point(c.point));
        EXPECT_LT(mate->update_pos, 1e-6f);
    }
}

TEST_F(SquadMateFormation, FirstFrameChoosesAndAKeptNodeWaitsAnotherPeriod) {
    engine.random().Script({100});
    Frames(1);  // the first frame draws at once
    EXPECT_EQ(engine.random().scriptedLeft(), 0u);
    EXPECT_EQ(mate->player, anchor);
    engine.random().Script({5});
    // 14.9 s is 447 frames and the later 0.2 s is 6 more, so the 15 s period, 450 frames, ends
    // between the two groups of checks.
    Seconds(14.9f);
    EXPECT_EQ(engine.random().scriptedLeft(), 1u);
    EXPECT_EQ(mate->player, anchor);
    Seconds(0.2f);
    EXPECT_EQ(engine.random().scriptedLeft(), 0u);
    EXPECT_EQ(mate->player, Point(4));
}

class SquadMateFollow : public SquadScene {};

TEST_F(SquadMateFollow, RunsWhenFarWalksWhenNearAndStandsAtItsNode) {
    AIMain& mate = Mate("Fred", {0, 0, -40});
    Follow(mate, {0, 0, 40});  // 80 m ahead, nothing in sight
    Frames(1);
    EXPECT_TRUE(mate.anim_walk);
    EXPECT_EQ(mate.speed_walk, 12);
    EXPECT_EQ(mate.agent->speed, 12);
    EXPECT_EQ(Anim(mate).currentState(), "Avtomat_run_go_02");
    // Under 30 m the rifle's walk pace, 4 m/s.
    for (int i = 0;
         i < 30 * 30 && Vector3::Distance(mate.transform().position(), {0, 0, 40}) >= 29.5f; ++i)
        Frames(1);
    Frames(1);
    EXPECT_EQ(mate.speed_walk, 4);
    EXPECT_EQ(mate.agent->speed, 4);
    EXPECT_EQ(Anim(mate).currentState(), "Avtomat_run_go");
    // Within 5 m it stops and stands.
    for (int i = 0; i < 30 * 30 && mate.anim_walk; ++i) Frames(1);
    EXPECT_FALSE(mate.anim_walk);
    EXPECT_EQ(mate.agent->speed, 0);
    // The history is searched because another state may have followed the stop by now.
    EXPECT_TRUE(Played(Anim(mate), "Avtomat_run_off"));
    float d = Vector3::Distance(mate.transform().position(), {0, 0, 40});
    EXPECT_LT(d, 5);
    EXPECT_GT(d, 4);
    Seconds(2);
    EXPECT_NEAR(Vector3::Distance(mate.transform().position(), {0, 0, 40}), d, 0.3f);
}

TEST_F(SquadMateFollow, APistolMateWalksAtThreeAndAHalf) {
    AIMain& mate = Mate("Sam", {0, 0, 0});
    Follow(mate, {-20, 0, 0});
    Frames(1);
    EXPECT_EQ(mate.speed_walk, 3.5f);
    EXPECT_EQ(Anim(mate).currentState(), "Pistol_run_go");
    Seconds(2);
    // At 3.5 m/s two seconds cover 7 m at most; asking for 5 leaves time to turn from +Z towards
    // -X.
    EXPECT_LT(mate.transform().position().x, -5);
}

TEST_F(SquadMateFollow, ScanningFindsAMonsterOffToTheSide) {
    AIMain& mate = Mate("Chris", {0, 0, 0});
    // 40 degrees to the right, 15 m away: outside the straight-ahead ray.
    float a = 40 * Mathf::Deg2Rad;
    GameObject& monster = Monster({15 * std::sin(a), 0, 15 * std::cos(a)});
    Frames(1);
    EXPECT_FALSE(mate.enemy_see);
    // The mate stands on its own node, so only its scan can bring the monster into sight, within
    // 240 frames or 8 s.
    for (int i = 0; i < 30 * 8 && !mate.enemy_see; ++i) Frames(1);
    EXPECT_TRUE(mate.enemy_see);
    EXPECT_EQ(mate.Monster_selected, &monster);
}

}  // namespace
}  // namespace drav::test
