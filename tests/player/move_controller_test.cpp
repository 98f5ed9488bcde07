// Touch movement: which finger drives the floating joystick, how the stick turns into
// walking, the walking states of the held weapon, the sprint offer and the knock-back.
#include "tests/player/player_rig.h"

#include "platform/math/mathf.h"

#include <gtest/gtest.h>

namespace drav::test {
namespace {

constexpr Vector2 kMoveDown{300, 200};  // background centre lands at (-340, -160)

class MoveControllerTest : public PlayerRig {
  protected:
    MoveControllerTest() { Settle(); }
    /// Puts the movement finger down and pushes it by `travel` pixels.
    void Push(Vector2 travel, int finger = 0) {
        if (!input.isHeld(finger)) Press(finger, kMoveDown);
        MoveTo(finger, kMoveDown + travel);
    }
    bool Shown(GameObject* obj) const { return obj->activeSelf(); }
};

TEST_F(MoveControllerTest, HalfScreenBoundaryIsTakenByNeitherController) {
    struct Case {
        float x;
        bool movement, look;
    };
    // The odd width makes the middle 640 in integer arithmetic (not 640.5).
    const Case cases[] = {
        {kMidX - 1, true, false}, {kMidX, false, false}, {kMidX + 1, false, true}};
    for (const Case& c : cases) {
        Press(3, {c.x, 300});
        EXPECT_EQ(move->mayViewJoystick_move, c.movement) << c.x;
        EXPECT_EQ(view->mayViewJoystick, c.look) << c.x;
        Release(3);
        EXPECT_FALSE(move->mayViewJoystick_move);
        EXPECT_FALSE(view->mayViewJoystick);
    }
}

TEST_F(MoveControllerTest, OneMovementFingerAtATimeAndNoAdoptionOfAHeldOne) {
    Press(4, kMoveDown);
    ASSERT_TRUE(move->mayViewJoystick_move);
    EXPECT_EQ(move->touchNumber, 4);
    EXPECT_EQ(moveBg->transform().localPosition(), Vector3(-340, -160, 0));

    // A second left-half finger changes nothing while the first is claimed.
    Press(2, {100, 600});
    EXPECT_EQ(move->touchNumber, 4);
    EXPECT_EQ(moveBg->transform().localPosition(), Vector3(-340, -160, 0));

    // The first lifts: the one still held is not adopted, however long it stays.
    Release(4);
    EXPECT_FALSE(move->mayViewJoystick_move);
    MoveTo(2, {120, 600});
    engine.Run(5, kFrame);
    EXPECT_FALSE(move->mayViewJoystick_move);

    // Lifted and put down again, it is.
    Release(2);
    Press(2, {150, 500});
    EXPECT_TRUE(move->mayViewJoystick_move);
    EXPECT_EQ(move->touchNumber, 2);
    EXPECT_EQ(moveBg->transform().localPosition(), Vector3(-490, 140, 0));

    // With movement input off no finger is claimed.
    Release(2);
    move->active_walk = false;
    Press(1, kMoveDown);
    EXPECT_FALSE(move->mayViewJoystick_move);
}

TEST_F(MoveControllerTest, StickIsTwentyTimesTheTravelInBackgroundSizesClampedToOne) {
    player->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    Vector3 start = player->transform().position();
    Push({0, 5});  // 5 % of the background: a half stick forward
    EXPECT_FLOAT_EQ(move->stickPosition_move.x, 0);
    EXPECT_FLOAT_EQ(move->stickPosition_move.y, 0.5f);
    EXPECT_NEAR(KnobOf(*moveBg).y, 0.5f * kJoySize / 3, 1e-4f);
    // Forward of a player turned to +x, at speed 8 for one frame of 0.02 s.
    EXPECT_NEAR(move->moveDirection.x, 0.5f * 8 * kFrame, 1e-6f);
    EXPECT_NEAR(move->moveDirection.z, 0, 1e-6f);
    EXPECT_FLOAT_EQ(move->moveDirection.y, -move->gravity);
    engine.Run(9, kFrame);  // the held finger keeps the stick
    EXPECT_NEAR(player->transform().position().x - start.x, 10 * 0.5f * 8 * kFrame, 0.01f);
    EXPECT_NEAR(player->transform().position().z, start.z, 0.01f);

    MoveTo(0, kMoveDown + Vector2{40, 40});  // far past full stick
    EXPECT_NEAR(move->stickPosition_move.magnitude(), 1, 1e-5f);
    EXPECT_NEAR(move->stickPosition_move.x, move->stickPosition_move.y, 1e-6f);
    EXPECT_NEAR(KnobOf(*moveBg).x, 0.70710678f * kJoySize / 3, 1e-3f);

    Release(0);
    EXPECT_EQ(move->stickPosition_move, Vector2{});
    EXPECT_EQ(KnobOf(*moveBg), Vector2{});
    EXPECT_FLOAT_EQ(move->moveDirection.x, 0);
    EXPECT_FLOAT_EQ(move->moveDirection.y, -move->gravity);
}

TEST_F(MoveControllerTest, StickRestsInTheAirAndLostFingersAreLetGoThere) {
    player->transform().SetPosition({0, 40, 0});
    move->gravity = 0.0005f;  // a slow fall: airborne for the whole test
    move->moveDirection = {};
    engine.Step(kFrame);
    ASSERT_FALSE(controller->isGrounded());

    // Claimed in the air, but the background stays and the stick does not follow.
    Press(0, kMoveDown);
    EXPECT_TRUE(move->mayViewJoystick_move);
    EXPECT_EQ(moveBg->transform().localPosition(), Vector3(0, 0, 0));
    MoveTo(0, kMoveDown + Vector2{0, 10});
    EXPECT_EQ(move->stickPosition_move, Vector2{});
    EXPECT_EQ(move->anim_walk, true);

    // Landing: the travel counts from the last touch-down point, here the start value
    // (0, 0) of the background corner, so the stick is full toward (300, 210) − (100, 100).
    player->transform().SetPosition({0, 0.05f, 0});
    move->gravity = 0.5f;
    engine.Run(2, kFrame);
    ASSERT_TRUE(controller->isGrounded());
    Vector2 expected = Vector2{200, 110}.normalized();
    EXPECT_NEAR(move->stickPosition_move.x, expected.x, 1e-5f);
    EXPECT_NEAR(move->stickPosition_move.y, expected.y, 1e-5f);
    Release(0);

    // A lift and a cancel both let the finger go while airborne.
    for (bool cancel : {false, true}) {
        player->transform().SetPosition({0, 40, 0});
        move->gravity = 0.0005f;
        move->moveDirection = {};
        engine.Step(kFrame);
        ASSERT_FALSE(controller->isGrounded());
        Press(5, kMoveDown);
        ASSERT_TRUE(move->mayViewJoystick_move);
        if (cancel)
            input.Cancel(5);
        else
            input.Release(5);
        engine.Step(kFrame);
        EXPECT_FALSE(move->mayViewJoystick_move) << (cancel ? "cancelled" : "lifted");
        // A right-half finger with the same id later does not drive the stick.
        Press(5, {1000, 200});
        EXPECT_FALSE(move->mayViewJoystick_move);
        Release(5);
    }
}

TEST_F(MoveControllerTest, WalkingStatesOfTheWeaponKindAndTheButtonsTheyHide) {
    struct Case {
        int kind;
        std::vector<std::string> starts, ends;
    };
    const Case cases[] = {
        {0, {"Pistol_run_on"}, {"Pistol_run_off"}},
        {1, {"Pistol_two_run_Go_On"}, {"Pistol_two_run_Go_Off"}},
        {2, {"Avtomat_run_on"}, {"Avtomat_run_off"}},
        {3, {"Shotgun_run_on_01"}, {"Shotgun_run_off"}},
        {4, {}, {}},  // no state, but the rest of the step runs
    };
    hub->Pistol = hub->Avtomat = true;
    for (const Case& c : cases) {
        hub->type_weapon = c.kind;
        TakeStates();
        Push({0, 3});
        EXPECT_EQ(TakeStates(), c.starts) << c.kind;
        EXPECT_FALSE(move->anim_walk);
        for (GameObject* b : buttons) EXPECT_FALSE(Shown(b)) << c.kind << " " << b->name;
        MoveTo(0, kMoveDown + Vector2{0, 8});  // walking goes on without a second start
        EXPECT_TRUE(TakeStates().empty());
        Release(0);
        EXPECT_EQ(TakeStates(), c.ends) << c.kind;
        EXPECT_TRUE(move->anim_walk);
        EXPECT_TRUE(Shown(hub->btn_switch.get()));
        EXPECT_TRUE(Shown(hub->btn_ready.get()));
        EXPECT_FALSE(Shown(hub->btn_F.get()));  // fire and reload return with the raised weapon
    }
}

TEST_F(MoveControllerTest, OnlyAPushForwardOrRightStartsWalkingButEveryPushMoves) {
    struct Case {
        Vector2 travel;
        bool starts;
        Vector3 heading;  // sign of the displacement in x and z
    };
    const Case cases[] = {
        {{-10, 0}, false, {-1, 0, 0}},    {{0, -10}, false, {0, 0, -1}},
        {{-10, -10}, false, {-1, 0, -1}}, {{1, 0}, false, {1, 0, 0}},  // 0.1 is not beyond 0.1
        {{2, 0}, true, {1, 0, 0}},        {{0, 2}, true, {0, 0, 1}},
        {{-10, 2}, true, {-1, 0, 1}},
    };
    for (const Case& c : cases) {
        TakeStates();
        Push(c.travel);
        EXPECT_EQ(!TakeStates().empty(), c.starts) << c.travel.x << "," << c.travel.y;
        EXPECT_EQ(Mathf::Sign(move->moveDirection.x) * (move->moveDirection.x != 0), c.heading.x);
        EXPECT_EQ(Mathf::Sign(move->moveDirection.z) * (move->moveDirection.z != 0), c.heading.z);
        Release(0);
    }
    // With the weapon raised no push starts walking.
    hub->ready_ok = true;
    TakeStates();
    Push({0, 10});
    EXPECT_TRUE(TakeStates().empty());
    EXPECT_TRUE(move->anim_walk);
    Release(0);
}

TEST_F(MoveControllerTest, SwitchButtonAfterAWalkNeedsTwoOfPistolAutomaticShotgun) {
    struct Case {
        bool pistol, pair, automatic, shotgun, shown;
    };
    const Case cases[] = {
        {true, false, false, false, false}, {false, true, true, false, false},
        {false, true, false, false, false}, {true, false, true, false, true},
        {false, false, true, true, true},   {true, true, true, true, true},
    };
    for (const Case& c : cases) {
        hub->Pistol = c.pistol;
        hub->Pistol_Two = c.pair;
        hub->Avtomat = c.automatic;
        hub->Shotgun = c.shotgun;
        Push({0, 5});
        Release(0);
        EXPECT_EQ(Shown(hub->btn_switch.get()), c.shown)
            << c.pistol << c.pair << c.automatic << c.shotgun;
    }
}

TEST_F(MoveControllerTest, SprintIsOfferedPastThreeAndUndoneByTheRelease) {
    Push({0, 15});  // raw 1.5: walking, no offer
    EXPECT_FALSE(Shown(runBtn));
    MoveTo(0, kMoveDown + Vector2{30, 0});  // raw exactly 3
    EXPECT_FALSE(Shown(runBtn));
    MoveTo(0, kMoveDown + Vector2{31, 0});
    EXPECT_TRUE(Shown(runBtn));
    MoveTo(0, kMoveDown);  // the offer stays until the release
    EXPECT_TRUE(Shown(runBtn));

    // The sprint action engages: faster, weapon posture held as raised.
    move->begin_now = true;
    move->moveSpeed = 14;
    hub->ready_ok = true;
    hub->btn_ready->SetActive(false);
    Release(0);
    EXPECT_FALSE(Shown(runBtn));
    EXPECT_FALSE(move->begin_now);
    EXPECT_EQ(move->moveSpeed, 8);
    EXPECT_FALSE(hub->ready_ok);
    EXPECT_TRUE(Shown(hub->btn_ready.get()));

    // With the weapon raised the offer never shows.
    hub->ready_ok = true;
    Push({0, 60});
    EXPECT_FALSE(Shown(runBtn));
    Release(0);
}

TEST_F(MoveControllerTest, StickAtRestKeepsTheLastStepAndTheFallGrowsUntilRelease) {
    Push({0, 10});
    Vector3 step = move->moveDirection;
    ASSERT_GT(step.z, 0);
    MoveTo(0, kMoveDown);  // back on the touch-down point: a zero stick
    engine.Run(2, kFrame);
    EXPECT_FLOAT_EQ(move->moveDirection.z, step.z);
    EXPECT_FLOAT_EQ(move->moveDirection.y, step.y - 3 * move->gravity);
    Release(0);
    EXPECT_FLOAT_EQ(move->moveDirection.z, 0);
    EXPECT_FLOAT_EQ(move->moveDirection.y, -move->gravity);
}

TEST_F(MoveControllerTest, StopRunDropsTheFingerSilentlyAndTheNextReleaseEndsTheWalk) {
    hub->ready_ok = false;
    Push({0, 40});
    ASSERT_TRUE(Shown(runBtn));
    TakeStates();
    move->stop_run();
    EXPECT_FALSE(move->mayViewJoystick_move);
    EXPECT_FALSE(Shown(runBtn));
    EXPECT_EQ(move->stickPosition_move, Vector2{});
    EXPECT_EQ(move->moveDirection, Vector3{});
    EXPECT_EQ(KnobOf(*moveBg), Vector2{});
    EXPECT_FALSE(move->anim_walk);
    // The held finger is no longer the movement finger: lifting it plays nothing.
    Release(0);
    EXPECT_TRUE(TakeStates().empty());
    // The next movement finger's release ends the walk.
    Press(1, kMoveDown);
    Release(1);
    EXPECT_EQ(TakeStates(), std::vector<std::string>{"Pistol_run_off"});
    EXPECT_TRUE(move->anim_walk);
}

TEST_F(MoveControllerTest, MoveStopNowIsTheReleaseWithoutATouch) {
    Push({0, 40});
    TakeStates();
    move->MoveStopNow();
    EXPECT_EQ(TakeStates(), std::vector<std::string>{"Pistol_run_off"});
    EXPECT_TRUE(move->anim_walk);
    EXPECT_FALSE(move->mayViewJoystick_move);
    EXPECT_FALSE(Shown(runBtn));
    EXPECT_EQ(move->moveDirection, Vector3{});
}

class KnockBackTest : public MoveControllerTest {
  protected:
    static constexpr float kTick = 1.0f / 32;  // exact in binary: the 0.1 s end is frame 4
    void Blow(float yaw) {
        player->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
        move->moveDirection = {};
        move->addforcetimer = 0;
        move->addforce = true;
    }
};

TEST_F(KnockBackTest, PushAgainstTheFacingByOctantForATenthOfASecond) {
    struct Case {
        float yaw, x, z;
    };
    const Case cases[] = {
        {0, 0, -1},     {43.9f, 0, -1},  {44.1f, -1, -1}, {89.5f, -1, -1},
        {90.1f, -1, 0}, {134.5f, -1, 0}, {135.1f, -1, 1}, {179.5f, -1, 1},
        {180.1f, 1, 1}, {224.5f, 1, 1},  {225.1f, 1, 0},  {269.5f, 1, 0},
        {270.1f, 1, 0}, {314.5f, 1, 0},  {315.1f, 1, -1}, {359.9f, 1, -1},
    };
    for (const Case& c : cases) {
        Blow(c.yaw);
        for (int frame = 1; frame <= 3; ++frame) {
            engine.Step(kTick);
            EXPECT_EQ(move->moveDirection.x, c.x) << c.yaw << " frame " << frame;
            EXPECT_EQ(move->moveDirection.z, c.z) << c.yaw << " frame " << frame;
            EXPECT_TRUE(move->addforce);
        }
        engine.Step(kTick);  // 0.125 s: over
        EXPECT_FALSE(move->addforce) << c.yaw;
        EXPECT_EQ(move->addforcetimer, 0);
        EXPECT_EQ(move->moveDirection.x, 0);
        EXPECT_EQ(move->moveDirection.z, 0);
    }
}

TEST_F(KnockBackTest, PushMovesTheBodyOneUnitPerFrameUnlessTheStickIsDeflected) {
    Blow(0);
    Vector3 before = player->transform().position();
    engine.Step(kTick);
    EXPECT_NEAR(player->transform().position().z - before.z, -1, 0.02f);

    Push({5, 0});  // a deflected stick overrides the push in the same frame
    Blow(0);
    engine.Step(kTick);
    EXPECT_GT(move->moveDirection.x, 0);
    EXPECT_LT(move->moveDirection.x, 1);
    EXPECT_EQ(move->moveDirection.z, 0);
    Release(0);
}

}  // namespace
}  // namespace drav::test
