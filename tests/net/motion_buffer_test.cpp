// The glide of a networked object's copy between its owner's updates: drawn a short delay
// behind the newest update, interpolated between the two around that moment, carried on
// past the newest for a capped while, turned the shorter way round.
#include "platform/net/motion_buffer.h"
#include "platform/math/mathf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace drav {
namespace {

struct Update {
    double at;
    float x, yaw;
};
struct Case {
    const char* what;
    std::vector<Update> updates;
    double sampleAt;
    float x, yaw;
};

// A delay of 0.1 s and at most 0.25 s carried past the newest update.
const Case kCases[] = {
    {"one update: where it is", {{0, 3, 0}}, 5, 3, 0},
    {"before the first update's moment", {{0, 0, 0}, {0.05, 1, 0}}, 0.05, 0, 0},
    {"halfway between two updates", {{0, 0, 0}, {0.05, 1, 0}}, 0.125, 0.5, 0},
    {"on the newer update's moment", {{0, 0, 0}, {0.05, 1, 0}}, 0.15, 1, 0},
    {"carried past the newest, at its speed", {{0, 0, 0}, {0.05, 1, 0}}, 0.2, 2, 0},
    {"carried no further than 0.25 s", {{0, 0, 0}, {0.05, 1, 0}}, 3, 6, 0},
    {"the yaw turns through north, not back round", {{0, 0, 350}, {0.05, 0, 10}}, 0.125, 0, 0},
    {"after a silence the glide sets off a delay before the update",
     {{0, 0, 0}, {2, 2, 0}},
     2.05,
     1,
     0},
    {"likewise after standing", {{0, 0, 0}, {1, 0, 0}, {3, 2, 0}}, 3.05, 1, 0},
    {"a late update in a motion: the copy goes on from where it was carried to",
     {{0, 0, 0}, {0.1, 1, 0}, {0.5, 2, 0}},
     0.5,
     3.5,
     0},
    {"and on toward the late update", {{0, 0, 0}, {0.1, 1, 0}, {0.5, 2, 0}}, 0.55, 2.75, 0},
    {"a stop told late: the copy comes back to it and stays, not carrying the way back on",
     {{0, 0, 0}, {0.05, 1, 0}, {1, 1, 0}},
     1.3,
     1,
     0},
    {"two updates in one moment: the later wins",
     {{0, 0, 0}, {0.05, 1, 0}, {0.05, 4, 0}},
     0.15,
     4,
     0},
};

TEST(MotionBuffer, GlidesBetweenUpdatesAndStopsSoonAfterTheLast) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        MotionBuffer motion(0.1, 0.25);
        for (const Update& u : c.updates) motion.Push(u.at, {u.x, 0, 0}, u.yaw);
        MotionBuffer::Pose pose;
        ASSERT_TRUE(motion.Sample(c.sampleAt, pose));
        EXPECT_NEAR(pose.position.x, c.x, 1e-4f);
        EXPECT_NEAR(Mathf::DeltaAngle(pose.yaw, c.yaw), 0, 1e-3f);
    }
}

// A monster walks at 3 m/s and its owner writes its pose every 0.15 s; the copy draws 30
// frames a second, 0.2 s behind, carrying a motion on for at most 0.3 s. Some of the
// owner's writes never arrive (the link dropped them); the update that comes next must not
// move the copy from where it stands in that frame, and the copy still ends where its
// owner stopped.
TEST(MotionBuffer, UpdatesThatComeAgainAfterALossNeverMoveTheCopyAtOnce) {
    struct Loss {
        const char* what;
        double from, to;  // writes in this stretch are lost
    };
    const Loss kLosses[] = {
        {"one write lost", 0.4, 0.5},
        {"the copy runs dry but for its carried motion", 0.4, 0.65},
        {"a second lost: the copy stood at the end of its carried motion", 0.4, 1.4},
        {"lost up to the stop", 0.4, 2.0},
    };
    constexpr double kWrite = 0.15, kFrame = 1.0 / 30, kWalk = 1.5, kEnd = 3;
    constexpr float kSpeed = 3;
    for (const Loss& loss : kLosses) {
        SCOPED_TRACE(loss.what);
        MotionBuffer motion(0.2, 0.3);
        double nextWrite = 0;
        MotionBuffer::Pose before, after;
        for (double now = 0; now < kEnd; now += kFrame) {
            const bool drawn = motion.Sample(now, before);
            bool arrived = false;
            for (; nextWrite <= now; nextWrite += kWrite) {
                if (nextWrite > loss.from && nextWrite < loss.to) continue;
                const float x = kSpeed * static_cast<float>(std::min(nextWrite, kWalk));
                motion.Push(now, {x, 0, 0}, 0);
                arrived = true;
            }
            if (!drawn || !arrived) continue;
            ASSERT_TRUE(motion.Sample(now, after));
            EXPECT_NEAR(after.position.x, before.position.x, 1e-4f) << "at " << now;
        }
        ASSERT_TRUE(motion.Sample(kEnd, after));
        EXPECT_NEAR(after.position.x, kSpeed * kWalk, 1e-3f);
    }
}

// A copy that stands somewhere when its first update comes (the earlier ones were lost)
// glides from there to the update over one delay, and having no motion of its owner's yet
// it carries none on.
TEST(MotionBuffer, TheFirstUpdateIsGlidedToFromWhereTheCopyStands) {
    const struct {
        double at;
        float x;
    } kDrawn[] = {{1, 0}, {1.1, 0.5}, {1.2, 1}, {2, 1}};
    MotionBuffer motion(0.2, 0.3);
    motion.StartFrom(1, {0, 0, 0}, 0);
    motion.Push(1, {1, 0, 0}, 0);
    for (const auto& d : kDrawn) {
        MotionBuffer::Pose pose;
        ASSERT_TRUE(motion.Sample(d.at, pose));
        EXPECT_NEAR(pose.position.x, d.x, 1e-4f) << "at " << d.at;
    }
}

TEST(MotionBuffer, NothingToDrawBeforeTheFirstUpdateOrAfterAClear) {
    MotionBuffer motion;
    MotionBuffer::Pose pose;
    EXPECT_FALSE(motion.Sample(1, pose));
    motion.Push(0, {1, 2, 3}, 0);
    motion.Clear();
    EXPECT_FALSE(motion.Sample(1, pose));
}

}  // namespace
}  // namespace drav
