/*
 * Checks that the squad's anchor walks to the player's position plus a fixed offset, choosing its
 * destination anew every two seconds. Target keeps the last choice, so between marks, or with the
 * component disabled, the agent carries on to the old place. Clearing active is different: it sets
 * the agent's speed to 0 and holds the anchor where it is.
 */
#include "squad_scene.h"

namespace drav::test {
namespace {

class FormationAnchor : public SquadScene {
  protected:
    GameObject* player = nullptr;
    AIPos* anchor = nullptr;

    void SetUp() override {
        player = &scene.CreateObject("Player");
        player->transform().SetPosition({0, 0, 0});
        GameObject* g = engine.templates().Instantiate(scene, content::kSquadAnchor, {10, 0, 0},
                                                       Quaternion::identity());
        anchor = g->GetComponent<AIPos>();
        anchor->player = player;
        anchor->pos_X = 2;
        anchor->pos_Z = -6;
    }
    Vector3 At() const { return anchor->transform().position(); }
};

TEST_F(FormationAnchor, TrailsThePlayerAtItsOffsetAndReaimsEveryTwoSeconds) {
    Frames(1);
    EXPECT_EQ(anchor->Target, Vector3(2, 0, -6));
    // From (10, 0, 0) to (2, 0, -6) is 8 m by 6 m, hence 10.
    EXPECT_NEAR(anchor->dist, 10, 0.01f);  // the agent stands on the mesh
    Seconds(3);
    EXPECT_LT(Vector3::Distance(At(), {2, 0, -6}), 0.5f);
    EXPECT_EQ(anchor->agent->speed, 10);

    player->transform().SetPosition({-20, 0, 10});
    // About 3.5 s have run by now, short of the 4 s mark; the next 2 s pass it, and the target
    // becomes (-20, 0, 10) plus (2, 0, -6).
    Seconds(0.5f);
    EXPECT_EQ(anchor->Target, Vector3(2, 0, -6));  // the old target until the next 2 s mark
    Seconds(2);
    EXPECT_EQ(anchor->Target, Vector3(-18, 0, 4));
    Seconds(4);
    EXPECT_LT(Vector3::Distance(At(), {-18, 0, 4}), 0.5f);
}

TEST_F(FormationAnchor, InactiveItStandsWhereItIs) {
    Seconds(1);
    anchor->active = false;
    Frames(1);
    Vector3 held = At();
    EXPECT_EQ(anchor->agent->speed, 0);
    player->transform().SetPosition({-30, 0, 30});
    Seconds(5);
    EXPECT_LT(Vector3::Distance(At(), held), 0.05f);
    anchor->active = true;
    Seconds(8);
    EXPECT_LT(Vector3::Distance(At(), {-28, 0, 24}), 0.5f);
}

TEST_F(FormationAnchor, DisabledItKeepsItsLastDestination) {
    Frames(1);
    anchor->SetEnabled(false);  // what a bridge volume does
    player->transform().SetPosition({-30, 0, 30});
    Seconds(6);
    EXPECT_EQ(anchor->Target, Vector3(2, 0, -6));
    EXPECT_LT(Vector3::Distance(At(), {2, 0, -6}), 0.5f);
}

}  // namespace
}  // namespace drav::test
