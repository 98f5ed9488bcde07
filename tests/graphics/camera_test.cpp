/*
 * Checks how a camera maps world points to the screen and back, which spheres its frustum keeps,
 * which camera counts as the main one, and how fog thins with distance. The fixture loads an empty
 * scene and puts one untagged camera in it, which the tests pose through its transform. The
 * frustum tests build their planes from the projection matrix times the view matrix, so the clip
 * distance is set before that product is taken. The fog test needs no scene and works on plain
 * render settings.
 */
#include "platform/graphics/camera.h"
#include "platform/graphics/frustum.h"
#include "platform/graphics/graphics_world.h"
#include "platform/graphics/render_settings.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"

#include <gtest/gtest.h>

namespace drav {
namespace {

class CameraTest : public ::testing::Test {
  protected:
    CameraTest() {
        engine.scenes().Register(0, "Test", [](Scene&) {});
        engine.scenes().LoadSceneNow(0);
        GameObject& o = engine.scene().CreateObject("Cam");
        cam = &o.AddComponent<Camera>();
    }
    Engine engine;
    Camera* cam = nullptr;
};

TEST_F(CameraTest, ProjectsLeftHandedWorldOntoTheScreen) {
    cam->transform().SetPosition({0, 1, 0});
    struct {
        const char* what;
        Vector3 world;
        float dx, dy;  // expected sign of the offset from the screen centre
    } cases[] = {{"ahead", {0, 1, 10}, 0, 0},
                 {"right", {3, 1, 10}, 1, 0},
                 {"left", {-3, 1, 10}, -1, 0},
                 {"above", {0, 4, 10}, 0, 1},
                 {"below", {0, -2, 10}, 0, -1}};
    for (auto c : cases) {
        // The z of a screen point is its depth along the view direction, so all five points at
        // world z 10 give 10 wherever they land on the screen. Screen y grows upwards: the point
        // above the camera gets a y over 360.
        Vector3 s = cam->WorldToScreenPoint(c.world, 1280, 720);
        EXPECT_NEAR(s.z, 10, 1e-3f) << c.what;
        // Offsets under half a pixel count as zero, so rounding can't fail the centred case.
        auto sign = [](float v) { return std::fabs(v) < 0.5f ? 0.0f : (v > 0 ? 1.0f : -1.0f); };
        EXPECT_EQ(sign(s.x - 640), c.dx) << c.what;
        EXPECT_EQ(sign(s.y - 360), c.dy) << c.what;
    }
    // Turned 90° right the camera looks along +X.
    cam->transform().SetEulerAngles({0, 90, 0});
    Vector3 s = cam->WorldToScreenPoint({10, 1, 0}, 1280, 720);
    EXPECT_NEAR(s.x, 640, 0.5f);
    EXPECT_NEAR(s.z, 10, 1e-3f);
    EXPECT_LT(cam->WorldToScreenPoint({0, 1, 10}, 1280, 720).z, 1e-3f);  // now to its left side
}

TEST_F(CameraTest, ScreenRayPassesBackThroughTheProjectedPoint) {
    cam->transform().SetPosition({2, 3, -4});
    cam->transform().SetEulerAngles({15, 30, 0});
    Vector3 target{8, 1, 12};
    Vector3 s = cam->WorldToScreenPoint(target, 800, 600);
    Ray ray = cam->ScreenPointToRay({s.x, s.y}, 800, 600);
    Vector3 toTarget = (target - ray.origin).normalized();
    // The direction is taken from the ray's own origin, which lies about 0.3 in front of the
    // camera and not at its position. A dot product over 0.99999 allows roughly a quarter of a
    // degree of error.
    EXPECT_GT(Vector3::Dot(toTarget, ray.direction), 0.99999f);
    EXPECT_NEAR(Vector3::Distance(ray.origin, cam->transform().position()), 0.3f, 0.05f);
}

TEST_F(CameraTest, FrustumKeepsWhatIsInViewAndWithinFarClip) {
    cam->farClipPlane = 100;
    Frustum f(cam->ProjectionMatrix(16.0f / 9.0f) * cam->ViewMatrix());
    // The far plane is at 100. A sphere at 110 with radius 5 comes no nearer than 105 and is
    // dropped, while one at 102 reaches back to 97 and stays. The sphere centred behind the eye
    // stays because its radius of 10 carries it to z 5.
    struct {
        const char* what;
        Vector3 c;
        float r;
        bool visible;
    } cases[] = {
        {"ahead", {0, 0, 50}, 1, true},        {"behind", {0, 0, -5}, 1, false},
        {"beyond far", {0, 0, 110}, 5, false}, {"straddling far", {0, 0, 102}, 5, true},
        {"far right", {200, 0, 50}, 1, false}, {"big sphere around the eye", {0, 0, -5}, 10, true}};
    for (auto c : cases) EXPECT_EQ(f.Intersects(c.c, c.r), c.visible) << c.what;
}

// A sphere moved along a direction (a shadow cast along the sunlight) meets the view if
// any point of its path does.
TEST_F(CameraTest, SweptSphereMeetsTheViewWhereItsPathCrossesIt) {
    cam->farClipPlane = 100;
    Frustum f(cam->ProjectionMatrix(16.0f / 9.0f) * cam->ViewMatrix());
    const Vector3 down{0, -1, 0}, slanted = Vector3{0, -1, 1}.normalized();
    // The slanted path from (0, 5, -3) crosses y 0 at z 2, in front of the eye, while the straight
    // fall from the same point stays at z -3. Falling never changes x, so the spheres at x -60
    // differ only by radius: 13 reaches in to about -47, and 1 does not reach the view.
    struct {
        const char* what;
        Vector3 c;
        float r;
        Vector3 dir;
        bool meets;
    } cases[] = {
        {"in view", {0, 0, 50}, 1, down, true},
        {"above the view, falling into it", {0, 60, 50}, 1, down, true},
        {"above the view, path leaving it", {0, 60, 50}, 1, Vector3{0, 1, 0}, false},
        {"behind the eye, slanting ahead", {0, 5, -3}, 1, slanted, true},
        {"behind the eye, falling straight", {0, 5, -3}, 1, down, false},
        {"far to the right, falling", {200, 30, 50}, 1, down, false},
        {"beyond far, falling", {0, 30, 150}, 1, down, false},
        {"outside the left side", {-60, 0, 50}, 1, down, false},
        {"outside the left side, margin reaching in", {-60, 0, 50}, 13, down, true},
    };
    for (auto c : cases) EXPECT_EQ(f.IntersectsSwept(c.c, c.r, c.dir, 300), c.meets) << c.what;
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    // The fixture's camera is enabled but has no MainCamera tag, so it doesn't count.
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject& a = engine.scene().CreateObject("A");
    a.tag = "MainCamera";
    Camera& ca = a.AddComponent<Camera>();
    GameObject& b = engine.scene().CreateObject("B");
    b.tag = "MainCamera";
    Camera& cb = b.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &ca);
    // Deactivating the object is enough to pass the role on; the camera component itself isn't
    // touched.
    a.SetActive(false);
    EXPECT_EQ(Camera::main(), &cb);
}

TEST(FogFactor, FollowsEachModesCurve) {
    RenderSettings rs;
    rs.fog = true;
    rs.fogStartDistance = 10;
    rs.fogEndDistance = 110;
    rs.fogDensity = 0.02f;
    // Linear fog at 60 gives (110 - 60) / (110 - 10) = 0.5, and it is held at 1 before the start
    // and at 0 past the end. The exponential modes ignore both distances: 0.02 * 50 is 1, whose
    // square is also 1, so both give exp(-1) there, and only the case at 100, with 2 squared,
    // tells the squared curve apart.
    struct {
        FogMode mode;
        float distance, factor;
    } cases[] = {{FogMode::Linear, 0, 1},
                 {FogMode::Linear, 60, 0.5f},
                 {FogMode::Linear, 200, 0},
                 {FogMode::Exponential, 50, std::exp(-1.0f)},
                 {FogMode::ExponentialSquared, 50, std::exp(-1.0f)},
                 {FogMode::ExponentialSquared, 100, std::exp(-4.0f)}};
    for (auto c : cases) {
        rs.fogMode = c.mode;
        EXPECT_NEAR(rs.FogFactor(c.distance), c.factor, 1e-5f)
            << static_cast<int>(c.mode) << " " << c.distance;
    }
    // The mode is still the squared one from the last case, which would give practically 0 at
    // 1000, so the result of 1 comes from the switch alone.
    rs.fog = false;
    EXPECT_EQ(rs.FogFactor(1000), 1);
}

}  // namespace
}  // namespace drav
