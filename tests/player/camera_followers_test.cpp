// The small followers of the player and the pointer: the sky above the player and the
// weapon sway.
#include "player/sky_player.h"
#include "player/water_scroll.h"
#include "player/weapon_sway.h"

#include "platform/graphics/mesh_renderer.h"

#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

namespace drav {
namespace {

constexpr float kFrame = 0.02f;

TEST(SkyPlayer, StaysThirtyAboveThePlayersLocalHeightKeepingItsOwnPlane) {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject& rig = scene.CreateObject("Rig");
    rig.transform().SetPosition({0, 100, 0});  // the player's local height is what counts
    GameObject& player = scene.CreateObject("Player", &rig);
    player.transform().SetLocalPosition({7, 2.5f, -3});
    GameObject& sky = scene.CreateObject("Sky");
    sky.transform().SetLocalPosition({11, -40, 13});
    sky.AddComponent<SkyPlayer>().Player = &player;

    engine.Step(kFrame);
    EXPECT_EQ(sky.transform().localPosition(), Vector3(11, 32.5f, 13));

    player.transform().SetLocalPosition({-50, -4, 90});
    engine.Step(kFrame);
    EXPECT_EQ(sky.transform().localPosition(), Vector3(11, 26, 13));
}

class WeaponSwayTest : public testing::Test {
  protected:
    WeaponSwayTest() {
        engine.SetInputBackend(&input);
        model.transform().SetLocalPosition({0.2f, -0.3f, 0.5f});
        sway.amount = 0.02f;
        sway.maxAmount = 0.05f;
        sway.smootAmount = 10;
    }
    Engine engine;
    ScriptedInput input;
    GameObject& model = engine.scene().CreateObject("Hands");
    WeaponSway& sway = model.AddComponent<WeaponSway>();
};

TEST_F(WeaponSwayTest, LagsAgainstPointerMotionWithinItsBoundAndReturnsToRest) {
    struct Case {
        float ax, ay;
        Vector3 offset;  // the swayed rest place relative to the real one
    };
    const Case cases[] = {
        {1, 0, {-0.02f, 0, 0}},  // small motion: proportional, against the motion
        {0, -2, {0, 0.04f, 0}},
        {10, 10, {-0.05f, -0.05f, 0}},  // large motion: bounded per axis
        {-10, 1, {0.05f, -0.02f, 0}},
    };
    const Vector3 rest(0.2f, -0.3f, 0.5f);
    engine.Step(kFrame);  // Start takes the rest place
    for (const Case& c : cases) {
        model.transform().SetLocalPosition(rest);
        input.SetAxis("Mouse X", c.ax);
        input.SetAxis("Mouse Y", c.ay);
        engine.Step(kFrame);
        // One frame covers frame time × rate = 0.2 of the way.
        Vector3 expected = rest + c.offset * 0.2f;
        Vector3 got = model.transform().localPosition();
        EXPECT_NEAR(got.x, expected.x, 1e-6f) << c.ax << "," << c.ay;
        EXPECT_NEAR(got.y, expected.y, 1e-6f) << c.ax << "," << c.ay;
        EXPECT_NEAR(got.z, expected.z, 1e-6f);
    }
    // With the pointer still the model settles back on its rest place.
    engine.Run(200, kFrame);
    EXPECT_NEAR(Vector3::Distance(model.transform().localPosition(), rest), 0, 1e-5f);
}

}  // namespace
}  // namespace drav

namespace drav {
namespace {

TEST(WaterScroll, ScrollsBothPropertiesWithGameTimeOnItsOwnRenderer) {
    Engine engine;
    GameObject& water = engine.scene().CreateObject("Water");
    auto& renderer = water.AddComponent<MeshRenderer>(MeshKind::Plane);
    auto& scroll = water.AddComponent<WaterScroll>();
    scroll.scrollSpeed1 = 0.5f;
    scroll.scrollSpeed2 = -0.25f;
    scroll.name1 = "_MainTex";
    scroll.name2 = "_DetailTex";
    engine.Run(10, 0.1f);
    EXPECT_NEAR(renderer.GetTextureOffset("_MainTex").x, 0.5f, 1e-4);
    EXPECT_NEAR(renderer.GetTextureOffset("_DetailTex").x, -0.25f, 1e-4);
    Time::SetTimeScale(0);  // paused water stands still
    engine.Run(10, 0.1f);
    EXPECT_NEAR(renderer.GetTextureOffset("_MainTex").x, 0.5f, 1e-4);
}

}  // namespace
}  // namespace drav
