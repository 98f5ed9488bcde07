// The follow camera: it rides in the target's frame, orbits with the pointer within its
// vertical bound, stops at obstacles, creeps back to its radius and hides the player
// when very close.
#include "player/player_camera_controller.h"

#include "platform/graphics/camera.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace drav {
namespace {

constexpr float kFrame = 0.02f;
constexpr int kObstacleLayer = 8;
constexpr std::uint32_t kNoPlayerMask = 0x1;

class FollowCameraTest : public testing::Test {
  protected:
    FollowCameraTest() {
        engine.SetInputBackend(&input);
        target = &scene.CreateObject("CameraTarget");
        target->transform().SetPosition({0, 1, 0});
        camObj = &scene.CreateObject("FollowCamera");
        camObj->transform().SetPosition({0, 1, -4});
        cam = &camObj->AddComponent<Camera>();
        follow = &camObj->AddComponent<PlayerCameraController>();
        follow->cam = cam;
        follow->target = target;
        follow->obstacles = 1 << kObstacleLayer;
        follow->noPlayer = kNoPlayerMask;
    }
    /// A wall across the z axis whose face toward the target lies at z = `face`.
    GameObject& Wall(float face) {
        GameObject& wall = scene.CreateObject("Wall");
        wall.layer = kObstacleLayer;
        wall.transform().SetPosition({0, 1, face - 0.25f});
        wall.AddComponent<BoxCollider>().size = {6, 6, 0.5f};
        return wall;
    }
    float Distance() const {
        return Vector3::Distance(camObj->transform().position(), target->transform().position());
    }

    Engine engine;
    ScriptedInput input;
    Scene& scene = engine.scene();
    GameObject* target = nullptr;
    GameObject* camObj = nullptr;
    Camera* cam = nullptr;
    PlayerCameraController* follow = nullptr;
};

TEST_F(FollowCameraTest, StopsAtAnObstacleThenCreepsBackToItsRadius) {
    GameObject& wall = Wall(-1.75f);
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(follow->_maxDistance, 4);
    EXPECT_NEAR(Distance(), 1.75f, 1e-3f);
    EXPECT_EQ(cam->cullingMask, kNoPlayerMask);  // closer than 2: the player is hidden

    wall.SetActive(false);
    engine.Run(4, kFrame);
    EXPECT_NEAR(Distance(), 1.95f, 1e-3f);  // 0.05 a frame
    EXPECT_EQ(cam->cullingMask, kNoPlayerMask);
    engine.Run(2, kFrame);
    EXPECT_NEAR(Distance(), 2.05f, 1e-3f);
    EXPECT_EQ(cam->cullingMask, 0xFFFFFFFFu);
    engine.Run(100, kFrame);
    EXPECT_GE(Distance(), 4 - 1e-4f);
    EXPECT_LT(Distance(), 4.05f);
}

TEST_F(FollowCameraTest, DoesNotCreepIntoAWallRightBehindIt) {
    Wall(-4.02f);  // beyond the radius from the target, 0.07 behind the camera
    engine.Step(kFrame);
    follow->_localPosition = {0, 0, -3.95f};
    engine.Run(5, kFrame);
    EXPECT_NEAR(Distance(), 3.95f, 1e-3f);
}

TEST_F(FollowCameraTest, RidesInTheTargetsFrame) {
    engine.Step(kFrame);
    target->transform().SetPosition({10, 1, 0});
    engine.Step(kFrame);
    EXPECT_NEAR(Vector3::Distance(camObj->transform().position(), {10, 1, -4}), 0, 1e-3f);
    target->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    engine.Step(kFrame);
    EXPECT_NEAR(Vector3::Distance(camObj->transform().position(), {6, 1, 0}), 0, 1e-3f);
    Vector3 to = (target->transform().position() - camObj->transform().position()).normalized();
    EXPECT_GT(Vector3::Dot(camObj->transform().forward(), to), 0.99999f);
}

TEST_F(FollowCameraTest, OrbitsWithThePointerWithinTheVerticalBound) {
    engine.Step(kFrame);
    auto elevation = [&] {
        Vector3 d = camObj->transform().position() - target->transform().position();
        return std::asin(d.y / d.magnitude()) * Mathf::Rad2Deg;
    };
    auto azimuth = [&] {
        Vector3 d = camObj->transform().position() - target->transform().position();
        return std::atan2(d.x, d.z) * Mathf::Rad2Deg;
    };
    // 240 degrees per second per unit: 4.8 degrees a frame, held at 40.
    for (int frame = 1; frame <= 10; ++frame) {
        input.SetAxis("Mouse Y", 1);
        engine.Step(kFrame);
        float want = std::min(4.8f * static_cast<float>(frame), 40.0f);
        EXPECT_NEAR(follow->_currentYRotation, want, 1e-3f) << frame;
        EXPECT_NEAR(elevation(), want, 0.01f) << frame;
    }
    input.SetAxis("Mouse Y", -1);
    engine.Step(kFrame);
    EXPECT_NEAR(elevation(), 35.2f, 0.01f);

    // 360 degrees per second per unit about the world's up: 7.2 degrees a frame.
    float before = azimuth();
    input.SetAxis("Mouse X", 1);
    engine.Step(kFrame);
    EXPECT_NEAR(Mathf::DeltaAngle(before, azimuth()), 7.2f, 0.01f);
    EXPECT_NEAR(elevation(), 35.2f, 0.01f);
    Vector3 to = (target->transform().position() - camObj->transform().position()).normalized();
    EXPECT_GT(Vector3::Dot(camObj->transform().forward(), to), 0.99999f);
}

}  // namespace
}  // namespace drav
