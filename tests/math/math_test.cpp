/*
 * Pins down the conventions the math layer promises: turn directions and order, angle ranges,
 * rounding, clamping, and which ends a random range includes. Vector results are compared per
 * component with a small tolerance, while rotations are judged by what they do to a vector or by
 * the angle between them, since different numbers can describe one rotation. The random tests
 * build their own seeded generators, so each run draws the same numbers.
 */
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/math/random_source.h"

#include <gtest/gtest.h>

#include <cmath>

namespace drav {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, EulerRotatesInEngineConvention) {
    struct Case {
        Vector3 euler;
        Vector3 in;
        Vector3 out;
    };
    // The last case in numbers: roll 90 takes (1, 0, 0) to (0, 1, 0), pitch 30 tips that to (0,
    // 0.866, 0.5), and yaw 90 swings the 0.5 from forward to right. Another order of turns gives
    // another vector.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},  // yaw right
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},  // pitch down is positive
        {{-30, 0, 0}, Vector3::forward(), {0, 0.5f, 0.8660254f}},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},  // roll
        // Z then X then Y: roll the right axis up, pitch leaves it, yaw turns it.
        {{30, 90, 90}, Vector3::right(), Vector3::up() * 0.8660254f + Vector3::right() * 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
    }
}

TEST(Math, EulerAnglesRoundTripIntoZeroTo360) {
    // Negative angles, a full double turn (720) and a pitch just short of straight down at 89 are
    // the inputs where wrapping or extraction could slip.
    const Vector3 cases[] = {{10, 20, 30}, {-10, -20, -30}, {350, 720, 5}, {89, 180, 0}, {0, 0, 0}};
    for (Vector3 e : cases) {
        Vector3 back = Quaternion::Euler(e).eulerAngles();
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        // Same rotation, whatever the representation.
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(e)), 0.05f);
    }
    Vector3 neg = Quaternion::Euler(-10, -20, -30).eulerAngles();
    ExpectNear(neg, {350, 340, 330}, 1e-2f);
}

TEST(Math, LookRotationFacesTheTarget) {
    // Straight up is the awkward direction, being parallel to the default up axis. The loop checks
    // facing only, not roll.
    const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}, {-3, -0.5f, 2}};
    for (Vector3 d : dirs) {
        Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vector3::forward(), d.normalized());
    }
    // Level gaze keeps the up axis up; a zero direction gives no rotation.
    ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::up(), Vector3::up());
    EXPECT_EQ(Quaternion::LookRotation({0, 0, 0}), Quaternion::identity());
    EXPECT_NEAR(Quaternion::LookRotation({1, 0, 0}).eulerAngles().y, 90.0f, 1e-3f);
}

TEST(Math, RoundingTakesHalvesToEven) {
    // 0.5 and 2.5 both go down to an even number, 1.5 and 3.5 both go up to one. 2.4999 and 2.51
    // show that only exact halves are special.
    const std::pair<float, int> cases[] = {{0.5f, 0},  {1.5f, 2},   {2.5f, 2},    {3.5f, 4},
                                           {-0.5f, 0}, {-1.5f, -2}, {2.4999f, 2}, {2.51f, 3}};
    for (auto [in, out] : cases) EXPECT_EQ(Mathf::RoundToInt(in), out) << in;
}

TEST(Math, AngleHelpers) {
    // The shortest signed turn: 10 - 350 is -340, and one full turn more makes it 20.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-30, 360), 330);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Vector3::Angle({1, 0, 0}, {0, 0, 1}), 90);
}

TEST(RandomSource, IntegerRangesExcludeTheTopFloatRangesIncludeBothEnds) {
    RandomSource r(1);
    bool sawLow = false;
    for (int i = 0; i < 20000; ++i) {
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(r.Range(5, 5), 5);
    // Reversed bounds give back the first one instead of failing.
    EXPECT_EQ(r.Range(7, 2), 7);
    for (int i = 0; i < 20000; ++i) {
        float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
}

TEST(RandomSource, ScriptedValuesComeFirstThenTheSeededStream) {
    RandomSource a(42), b(42);
    a.Script({99, 0.25});
    EXPECT_EQ(a.Range(0, 100), 99);
    EXPECT_FLOAT_EQ(a.Range(0.0f, 1.0f), 0.25f);
    EXPECT_EQ(a.scriptedLeft(), 0u);
    // Equal to the first draw of an untouched generator with the same seed, so scripted values use
    // up nothing of the seeded stream.
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

}  // namespace
}  // namespace drav
