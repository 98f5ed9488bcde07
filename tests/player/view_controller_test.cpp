// Touch look: the absolute drag committed on release, the look-speed setting, the pitch
// rule of the three modes and the levelling of the view.
#include "tests/player/touch_rig.h"

#include "platform/math/mathf.h"

#include <gtest/gtest.h>

namespace drav::test {
namespace {

constexpr Vector2 kLookDown{900, 400};

/// The angle as a signed value in (−180, 180].
float Signed(float degrees) { return Mathf::DeltaAngle(0, degrees); }

class ViewControllerTest : public TouchRig {
  protected:
    float Yaw() const { return Signed(player->transform().eulerAngles().y); }
    float Pitch() const { return Signed(player->transform().eulerAngles().x); }
    /// Drags the look finger `travel` pixels away from its touch-down point.
    void Drag(Vector2 travel, int finger = 1) {
        if (!input.isHeld(finger)) Press(finger, kLookDown);
        MoveTo(finger, kLookDown + travel);
    }
};

TEST(ViewControllerSetting, LookSpeedZeroOrAbsentBecomesOneAndAnyOtherIsKept) {
    struct Case {
        bool stored;
        float value, used;
    };
    const Case cases[] = {
        {false, 0, 1}, {true, 0, 1}, {true, 2.5f, 2.5f}, {true, -1, -1}, {true, 0.25f, 0.25f}};
    for (const Case& c : cases) {
        Engine engine;
        TempStore store(engine);
        ScriptedInput input;
        engine.SetInputBackend(&input);
        input.SetScreen(kScreenW, kScreenH);
        if (c.stored) Prefs::SetFloat("Speed_Views", c.value);
        GameObject& canvas = engine.scene().CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& bg = MakeImage(engine.scene(), "ViewJoystick", canvas, {kJoySize, kJoySize});
        MakeImage(engine.scene(), "Knob", bg, {80, 80});
        GameObject& player = engine.scene().CreateObject("Player");
        player.AddComponent<ViewController>().viewJoystickObj = &bg;
        engine.Step(kFrame);
        EXPECT_EQ(Prefs::GetFloat("Speed_Views"), c.used) << c.value;

        // A drag of a quarter background turns 20 × S × 0.25 degrees.
        input.Press(1, kLookDown);
        engine.Step(kFrame);
        input.MoveTo(1, kLookDown + Vector2{50, 0});
        engine.Step(kFrame);
        EXPECT_NEAR(Signed(player.transform().eulerAngles().y), Signed(5 * c.used), 1e-3f)
            << c.value;
    }
}

TEST_F(ViewControllerTest, DragIsAbsoluteFromTheTouchDownPointAndCommittedOnRelease) {
    Press(1, kLookDown);
    EXPECT_TRUE(view->mayViewJoystick);
    EXPECT_EQ(viewBg->transform().localPosition(), Vector3(260, 40, 0));
    engine.Run(3, kFrame);  // a finger that does not move leaves the view alone
    EXPECT_NEAR(Yaw(), 0, 1e-4f);

    Drag({50, 0});
    EXPECT_NEAR(Yaw(), 5, 1e-3f);
    EXPECT_NEAR(view->stickPosition.x, 5, 1e-4f);  // the applied offset in degrees
    Drag({100, 0});
    EXPECT_NEAR(Yaw(), 10, 1e-3f);  // not 5 + 10: measured from the touch-down point
    Drag({0, 0});
    EXPECT_NEAR(Yaw(), 0, 1e-3f);  // back on the touch-down point: back on the base
    Drag({-30, 0});
    EXPECT_NEAR(Yaw(), -3, 1e-3f);
    Release(1);
    EXPECT_FALSE(view->mayViewJoystick);
    EXPECT_NEAR(view->spot, -3, 1e-4f);
    EXPECT_NEAR(Yaw(), -3, 1e-3f);
    EXPECT_EQ(KnobOf(*viewBg), Vector2{});

    // The next drag starts from the committed yaw, wherever it comes down.
    Press(2, {700, 100});
    EXPECT_NEAR(Yaw(), -3, 1e-3f);
    MoveTo(2, {720, 100});
    EXPECT_NEAR(Yaw(), -1, 1e-3f);
    // The knob is not held inside its background.
    MoveTo(2, {1200, 100});
    EXPECT_NEAR(KnobOf(*viewBg).x, 5.0f * kJoySize / 3, 1e-2f);
    Release(2);
    EXPECT_NEAR(view->spot, -3 + 50, 1e-3f);
}

TEST_F(ViewControllerTest, PitchLiveAndCommittedBoundsInTheThreeModes) {
    struct Case {
        const char* mode;
        bool limit, aiming;
        float from, to;  // screen y of the drag
        float live, committed;
    };
    // A drag of dy pixels pitches by −dy / 10 degrees (dragging up looks up).
    const Case cases[] = {
        {"level", false, false, 600, 100, 0, 50},     {"level", false, false, 710, 0, 0, 70},
        {"level", false, false, 10, 720, 0, -70},     {"aiming", false, true, 400, 200, 20, 20},
        {"aiming", false, true, 600, 100, 40, 50},    {"aiming", false, true, 100, 700, -30, -60},
        {"limited", true, false, 400, 250, 15, 15},   {"limited", true, false, 600, 100, 40, 30},
        {"limited", true, false, 100, 700, -30, -10},
    };
    for (const Case& c : cases) {
        view->View_limit = c.limit;
        view->mouser_Y = c.aiming;
        view->spot = view->spoty = 0;
        Press(1, {900, c.from});
        MoveTo(1, {900, c.to});
        EXPECT_NEAR(Pitch(), c.live, 1e-3f) << c.mode << " " << c.from << "→" << c.to;
        EXPECT_NEAR(view->spotyi, c.live, 1e-3f) << c.mode;
        Release(1);
        EXPECT_NEAR(view->spoty, c.committed, 1e-3f) << c.mode << " " << c.from << "→" << c.to;
        view->reset_y();
    }
}

TEST_F(ViewControllerTest, CommittedPitchCarriesIntoTheNextDrag) {
    view->mouser_Y = true;
    Drag({0, -200});  // +20
    Release(1);
    ASSERT_NEAR(view->spoty, 20, 1e-3f);
    Drag({0, -150});  // +15 on top: within the live bound
    EXPECT_NEAR(Pitch(), 35, 1e-3f);
    Drag({0, -300});  // +30 on top: held at 40
    EXPECT_NEAR(Pitch(), 40, 1e-3f);
    Release(1);
    EXPECT_NEAR(view->spoty, 50, 1e-3f);
}

TEST_F(ViewControllerTest, ResetLevelsTheViewAndKeepsTheYaw) {
    view->mouser_Y = true;
    Drag({80, -200});
    Release(1);
    ASSERT_NEAR(Pitch(), 20, 1e-3f);
    view->reset_y();
    EXPECT_NEAR(Pitch(), 0, 1e-3f);
    EXPECT_NEAR(Yaw(), 8, 1e-3f);
    EXPECT_EQ(view->spoty, 0);
    EXPECT_EQ(view->spotyi, 0);
    // In the middle of a drag the yaw being shown is kept.
    Drag({-40, 0});
    view->reset_y();
    EXPECT_NEAR(Yaw(), 4, 1e-3f);
    Release(1);
}

TEST_F(ViewControllerTest, StopViewCommitsAndDropsTheHeldFinger) {
    Drag({60, 0});
    view->stop_view();
    EXPECT_FALSE(view->mayViewJoystick);
    EXPECT_NEAR(view->spot, 6, 1e-4f);
    EXPECT_EQ(KnobOf(*viewBg), Vector2{});
    // The finger still down is not taken again, and its lift commits nothing more.
    MoveTo(1, kLookDown + Vector2{200, 0});
    EXPECT_NEAR(Yaw(), 6, 1e-3f);
    Release(1);
    EXPECT_NEAR(view->spot, 6, 1e-4f);

    // With look input off no finger is claimed.
    view->active_vies = false;
    Press(1, kLookDown);
    EXPECT_FALSE(view->mayViewJoystick);
}

}  // namespace
}  // namespace drav::test
