/*
 * Checks that the graphics world's lists of renderers and lights keep step with objects being
 * hidden, disabled, destroyed, moved and reshaped, and that quality levels rank by cost. Each test
 * gets a fresh fixture, and so its own Engine with an empty scene; it creates objects there,
 * changes them through their transforms and components, and reads the outcome back through
 * GraphicsWorld::Current(). Only the first test steps a frame, and only once. Elsewhere a change
 * has to show as soon as the call that made it returns.
 */
#include "platform/graphics/graphics_world.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/frustum.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/quality_settings.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace drav {
namespace {

class GraphicsWorldTest : public ::testing::Test {
  protected:
    // The engine member is already constructed when this body runs. Index 0 is registered before
    // it is loaded, and its builder adds nothing, so the counts in the tests cover just the
    // objects they create.
    GraphicsWorldTest() {
        engine.scenes().Register(0, "Test", [](Scene&) {});
        engine.scenes().LoadSceneNow(0);
    }
    // Searches by address without reading through the pointer. It tells presence, not how often,
    // which is why the tests check the list's size as well.
    bool Registered(const MeshRenderer* r) {
        const auto& all = GraphicsWorld::Current().renderers();
        return std::find(all.begin(), all.end(), r) != all.end();
    }
    Engine engine;
};

TEST_F(GraphicsWorldTest, HoldsExactlyTheEnabledRenderersOfActiveObjects) {
    Scene& s = engine.scene();
    std::vector<MeshRenderer*> rs;
    std::vector<GameObject*> objs;
    for (int i = 0; i < 5; ++i) {
        objs.push_back(&s.CreateObject("R" + std::to_string(i)));
        rs.push_back(&objs.back()->AddComponent<MeshRenderer>(MeshKind::Box));
    }
    objs[1]->SetActive(false);  // hidden object
    rs[3]->SetEnabled(false);   // disabled component
    s.Destroy(*objs[4]);
    // Renderer 1 is hidden, 3 disabled and 4 destroyed, which leaves 0 and 2.
    engine.Step(0.016f);
    EXPECT_EQ(GraphicsWorld::Current().renderers().size(), 2u);
    EXPECT_TRUE(Registered(rs[0]));
    EXPECT_TRUE(Registered(rs[2]));
    // Bringing them back re-registers them once each, whatever the order of removal was.
    objs[1]->SetActive(true);
    rs[3]->SetEnabled(true);
    // Enabling twice must not add a second entry: the count comes to 4, not 5.
    rs[3]->SetEnabled(true);
    EXPECT_EQ(GraphicsWorld::Current().renderers().size(), 4u);
    for (int i : {0, 1, 2, 3}) EXPECT_TRUE(Registered(rs[static_cast<std::size_t>(i)])) << i;
    objs[0]->SetActive(false);
    EXPECT_FALSE(Registered(rs[0]));
    EXPECT_EQ(GraphicsWorld::Current().renderers().size(), 3u);
}

TEST_F(GraphicsWorldTest, BoundingSphereFollowsTransformAndHeightField) {
    GameObject& parent = engine.scene().CreateObject("P");
    parent.transform().SetLocalScale({2, 2, 2});
    parent.transform().SetPosition({10, 0, 0});
    GameObject& child = engine.scene().CreateObject("C", &parent);
    child.transform().SetLocalPosition({0, 1, 0});
    auto& r = child.AddComponent<MeshRenderer>(MeshKind::Box);
    Vector3 c;
    float radius = 0;
    r.WorldBoundingSphere(c, radius);
    // The parent's scale of 2 turns the local offset (0, 1, 0) into (0, 2, 0), and its position
    // adds 10 in x.
    EXPECT_NEAR(Vector3::Distance(c, {10, 2, 0}), 0, 1e-4f);
    EXPECT_NEAR(radius, std::sqrt(3.0f), 1e-4f);  // half-diagonal 0.866 × scale 2

    HeightField f = HeightField::Flat(2, 2, {100, 0, 50});
    // The rest of the field is flat, so a top of 8 in the bounds can only come from this one
    // corner sample.
    f.At(1, 1) = 8;
    auto& terrain = engine.scene().CreateObject("T").AddComponent<MeshRenderer>();
    auto before = terrain.heightFieldVersion();
    terrain.SetHeightField(f);
    EXPECT_EQ(terrain.mesh, MeshKind::HeightField);
    EXPECT_NE(terrain.heightFieldVersion(), before);
    Bounds b = terrain.localBounds();
    EXPECT_EQ(b.max.x, 100);
    EXPECT_EQ(b.max.y, 8);
    EXPECT_EQ(b.max.z, 50);
}

// The frustum is built once, before the renderers exist, so a changed answer can only come from
// them. The steps build on each other: each makes one change to the scene as the last one left it,
// then asks about all four renderers, so a change that disturbs a neighbour shows up too.
TEST_F(GraphicsWorldTest, GatheringNearAViewFollowsMovesShapesAndShowing) {
    Scene& s = engine.scene();
    auto& cam = s.CreateObject("Cam").AddComponent<Camera>();  // at the origin, looking +Z
    cam.farClipPlane = 100;
    Frustum view(cam.ProjectionMatrix(16.0f / 9.0f) * cam.ViewMatrix());
    auto gathered = [&](const MeshRenderer* r) {
        std::vector<const MeshRenderer*> near;
        GraphicsWorld::Current().GatherNear(view, nullptr, near);
        return std::find(near.begin(), near.end(), r) != near.end();
    };
    auto make = [&](const char* name, Vector3 at, GameObject* parent = nullptr) {
        GameObject& g = s.CreateObject(name, parent);
        g.transform().SetPosition(at);
        return &g.AddComponent<MeshRenderer>(MeshKind::Box);
    };
    GameObject& carrier = s.CreateObject("Carrier");
    // Placed before its child is made, so both sit at z = -500 and the child has no offset from
    // its parent. Placing the carrier afterwards would drag the child along to z = -1000.
    carrier.transform().SetPosition({0, 0, -500});
    MeshRenderer* ahead = make("Ahead", {0, 0, 40});
    MeshRenderer* behind = make("Behind", {0, 0, -40});
    MeshRenderer* carried = make("Carried", {0, 0, -500}, &carrier);
    MeshRenderer* wide = make("Wide", {-600, 0, 30});
    struct Step {
        const char* what;
        std::function<void()> change;
        bool ahead, behind, carried, wide;
    };
    const Step steps[] = {
        {"as placed", [] {}, true, false, false, false},
        {"moved behind the camera",
         [&] {
             ahead->transform().SetPosition({0, 0, -60});
         },
         false, false, false, false},
        {"moved into view",
         [&] {
             behind->transform().SetPosition({5, 0, 30});
         },
         false, true, false, false},
        {"carried in by a parent",
         [&] {
             carrier.transform().SetPosition({0, 2, 20});
         },
         false, true, true, false},
        {"hidden", [&] { behind->gameObject().SetActive(false); }, false, false, true, false},
        {"shown again", [&] { behind->gameObject().SetActive(true); }, false, true, true, false},
        {"given a terrain reaching into view",
         [&] {
             // The object stays at x = -600, but a field 700 wide reaches from there to x = 100,
             // across the camera's line of sight. Only the shape changes, so bounds kept from the
             // box would leave it out.
             wide->SetHeightField(HeightField::Flat(3, 3, {700, 1, 40}));
         },
         false, true, true, true},
    };
    for (const Step& st : steps) {
        st.change();
        EXPECT_EQ(gathered(ahead), st.ahead) << st.what;
        EXPECT_EQ(gathered(behind), st.behind) << st.what;
        EXPECT_EQ(gathered(carried), st.carried) << st.what;
        EXPECT_EQ(gathered(wide), st.wide) << st.what;
    }
    // The kept matrix is the one the transform composes.
    glm::mat4 m = carried->localToWorld();
    // glm indexes by column first, so m[3] is the translation, here the carrier's last position.
    EXPECT_NEAR(m[3][1], 2, 1e-5f);
    EXPECT_NEAR(m[3][2], 20, 1e-5f);
}

TEST_F(GraphicsWorldTest, LightsRegisterWhileEnabled) {
    auto& sun = engine.scene().CreateObject("Sun").AddComponent<Light>(LightType::Directional);
    auto& torch = engine.scene().CreateObject("Torch").AddComponent<Light>(LightType::Spot);
    EXPECT_EQ(GraphicsWorld::Current().lights().size(), 2u);
    sun.SetEnabled(false);
    // An assertion that ends the test, because the next line indexes the list.
    ASSERT_EQ(GraphicsWorld::Current().lights().size(), 1u);
    EXPECT_EQ(GraphicsWorld::Current().lights()[0], &torch);
}

TEST_F(GraphicsWorldTest, QualityLevelsChangeCostAndClampOutOfRange) {
    const auto& p = QualityProfiles();
    // The menu's three levels must get strictly more expensive.
    for (auto [lo, hi] : {std::pair{2, 3}, std::pair{3, 5}}) {
        const auto& a = p[static_cast<std::size_t>(lo)];
        const auto& b = p[static_cast<std::size_t>(hi)];
        EXPECT_LE(a.resolutionScale, b.resolutionScale);
        EXPECT_LE(a.shadowMapSize, b.shadowMapSize);
        EXPECT_LT(a.drawDistanceScale, b.drawDistanceScale);
        EXPECT_GE(a.terrainStep, b.terrainStep);
        EXPECT_GT(a.lodScreenSize, b.lodScreenSize);
        EXPECT_GT(a.lodError, b.lodError);
        // Resolution and shadow map size may each tie between neighbouring levels, but at least
        // one of these three has to rise. For the flag, false counts as less than true.
        EXPECT_TRUE(a.resolutionScale < b.resolutionScale || a.shadowMapSize < b.shadowMapSize ||
                    a.softShadows < b.softShadows);
    }
    auto changes = GraphicsWorld::Current().quality.changeCount;
    QualitySettings::SetQualityLevel(5);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
    EXPECT_EQ(QualitySettings::current().name, "Fantastic");
    QualitySettings::SetQualityLevel(5);
    EXPECT_EQ(GraphicsWorld::Current().quality.changeCount, changes + 1);  // no change, no bump
    // The capture has to exist before the call whose message it collects.
    Log::Capture log;
    QualitySettings::SetQualityLevel(-4);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_TRUE(log.Contains("out of range"));
}

}  // namespace
}  // namespace drav
