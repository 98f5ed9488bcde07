// The glide of a networked object's copy between its owner's updates: drawn a short delay
// behind the newest update, interpolated between the two around that moment, carried on
// past the newest for a capped while, turned the shorter way round.
#include "platform/net/motion_buffer.h"
#include "platform/math/mathf.h"

#include <gtest/gtest.h>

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
    {"a late update in a motion is taken as it comes",
     {{0, 0, 0}, {0.1, 1, 0}, {0.5, 2, 0}},
     0.4,
     1.5,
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
