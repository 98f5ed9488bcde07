/*
 * Checks scene queries (rays, sphere casts and overlaps) against distances worked out by hand from
 * simple shapes. A typical test places colliders, casts from the origin along an axis and compares
 * the name, distance and normal in the hit record. Many casts follow a change with no Frame
 * between, because queries must reflect the current transforms, fields, layers and enabled states;
 * Frame is called where the test needs a step to have passed. Within one test the steps build on
 * each other, so reordering them changes the expected numbers.
 */
#include "physics_fixture.h"

#include "platform/log/log.h"

#include <cmath>
#include <functional>

namespace drav::test {
namespace {

class Raycasts : public PhysicsFixture {};

// Three boxes in a row along +Z, a sphere off to the side, a trigger in between.
TEST_F(Raycasts, NearestHitAndOrderOfAllHits) {
    // Created out of distance order, so a list sorted Near, Middle, Far cannot come from creation
    // order. With half depth 1 the near faces lie at 29, 9 and 19.
    Box("Far", {0, 0, 30}, {2, 2, 2});
    Box("Near", {0, 0, 10}, {2, 2, 2});
    Box("Middle", {0, 0, 20}, {2, 2, 2});
    Sphere("Aside", {5, 0, 15}, 1);
    GameObject& zone = Box("Zone", {0, 0, 15}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->isTrigger = true;

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.name(), "Near");
    EXPECT_NEAR(hit.distance, 9, 1e-3);
    EXPECT_NEAR(hit.point.z, 9, 1e-3);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3);
    EXPECT_EQ(hit.gameObject()->name, "Near");
    EXPECT_EQ(hit.transform(), &hit.gameObject()->transform());

    std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    // The ray passes 5 m from the centre of the sphere, whose radius is 1, and the trigger is
    // skipped by default, which leaves three boxes.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name(), "Near");
    EXPECT_EQ(all[1].name(), "Middle");
    EXPECT_EQ(all[2].name(), "Far");
    EXPECT_NEAR(all[2].distance, 29, 1e-3);

    // Triggers only when asked for.
    all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, Mathf::Infinity, Physics::AllLayers,
                              QueryTriggerInteraction::Collide);
    ASSERT_EQ(all.size(), 4u);
    // The zone's face is at 15 - 1 = 14, between Near at 9 and Middle at 19, hence index 1.
    EXPECT_EQ(all[1].name(), "Zone");
    // Changes what a query does when no trigger argument is given; the explicit Ignore below still
    // overrides it.
    Physics::SetQueriesHitTriggers(true);
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 4u);
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, Mathf::Infinity, Physics::AllLayers,
                                  QueryTriggerInteraction::Ignore)
                  .size(),
              3u);

    // A direction of any length; a diagonal ray reaches the sphere.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {50, 0, 150}, hit));
    // The direction rises 1 in x for 3 in z, so it runs through the sphere's centre (5, 0, 15). At
    // z = 9 to 11 its x is already 3 or more, clear of the boxes, which end at x = 1.
    EXPECT_EQ(hit.name(), "Aside");
}

TEST_F(Raycasts, LayerMasks) {
    // Near faces are at 4.5, 2.5 and 7.5. Layer1 is nearest of all, so a mask that wrongly lets it
    // in shows up in the name as well as in the count.
    Box("Layer0", {0, 0, 5}, {1, 1, 1}, 0);
    Box("Layer1", {0, 0, 3}, {1, 1, 1}, 1);
    Box("Layer31", {0, 0, 8}, {1, 1, 1}, 31);
    struct Case {
        int mask;
        const char* nearest;
        std::size_t all;
    };
    // A mask holds one bit per layer. Bit 31 is the sign bit of the int, so that mask is a
    // negative number and must still select its layer; the default mask leaves out layer 1 but
    // keeps 31.
    const Case cases[] = {
        {Physics::DefaultRaycastLayers, "Layer0", 2},
        {Physics::AllLayers, "Layer1", 3},
        {1 << 1, "Layer1", 1},
        {1 << 31, "Layer31", 1},
        {1 << 5, nullptr, 0},
        {0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        RaycastHit hit;
        bool got = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Mathf::Infinity, c.mask);
        EXPECT_EQ(got, c.nearest != nullptr);
        // EXPECT_EQ does not end the test on a mismatch, so this guard keeps a null name out of
        // the string comparison.
        if (got && c.nearest) {
            EXPECT_EQ(hit.name(), c.nearest);
        }
        EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, Mathf::Infinity, c.mask).size(), c.all);
    }
    // The layer is read at query time.
    scene().Find("Layer1")->layer = 4;
    // Layer 4 is in the default mask, so the box with its face at 2.5 now hides Layer0 without a
    // frame in between.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.name(), "Layer1");
}

// The near face of each shape is 10 m from the origin of the ray.
TEST_F(Raycasts, DistanceBoundIsInclusive) {
    Box("Box", {0, 0, 10.5f}, {1, 1, 1});
    Sphere("Ball", {10, 0, 0}, 1);  // along +X, surface at 9
    GameObject& cap = scene().CreateObject("Capsule");
    cap.transform().SetPosition({0, 10.5f, 0});
    cap.AddComponent<CapsuleCollider>().radius = 0.5f;
    struct Case {
        Vector3 direction;
        float surface;
    };
    // Box: 10.5 - 0.5 = 10. Ball: 10 - 1 = 9. The capsule stands along Y with its height left at
    // the default, and its end is 1 m from the centre: 10.5 - 1 = 9.5.
    const Case cases[] = {{{0, 0, 1}, 10}, {{1, 0, 0}, 9}, {{0, 1, 0}, 9.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.surface);
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast({0, 0, 0}, c.direction, hit, c.surface));
        EXPECT_NEAR(hit.distance, c.surface, 2e-3);
        // A bound equal to the surface distance still hits, one a centimetre shorter does not.
        // RaycastAll must draw the line at the same place.
        EXPECT_FALSE(Physics::Raycast({0, 0, 0}, c.direction, hit, c.surface - 0.01f));
        EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, c.direction, c.surface - 0.01f).empty());
        EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, c.direction, c.surface).size(), 1u);
    }
}

TEST_F(Raycasts, CollidersFollowTheirObjectsWithinTheFrame) {
    GameObject& box = Box("Box", {0, 0, 10}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));

    // Moved: the ray sees the new place before any physics step.
    box.transform().SetPosition({0, 0, 20});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 19, 1e-3);

    // Moved through a parent, rotated and scaled.
    GameObject& parent = scene().CreateObject("Parent");
    box.transform().SetParent(&parent.transform(), false);
    // Zero local position puts the box on its parent, so from here on the parent's pose alone
    // decides the distance: 5 - 1 = 4.
    box.transform().SetLocalPosition({0, 0, 0});
    parent.transform().SetPosition({0, 0, 5});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4, 1e-3);
    parent.transform().SetLocalScale({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // Scaling z by 3 makes the half depth 3, so the face comes forward to 5 - 3 = 2.
    EXPECT_NEAR(hit.distance, 2, 1e-3);
    parent.transform().SetLocalScale({1, 1, 1});
    parent.transform().SetEulerAngles({0, 45, 0});  // corner towards the ray
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // Turned by 45 degrees, the 2 m square points an edge at the ray, sqrt(2) from the centre: 5 -
    // 1.414 = 3.586. The ray runs into that edge itself, hence the wider tolerance.
    EXPECT_NEAR(hit.distance, 5 - std::sqrt(2.0f), 0.05f);
    parent.transform().SetEulerAngles({0, 0, 0});
    // Moved through a grandparent that the parent was put under afterwards.
    GameObject& grand = scene().CreateObject("Grand");
    // The parent stays at z = 5 when attached, then rides along to 7, giving 7 - 1 = 6. Detaching
    // it below also keeps its world place, so the distance remains 6.
    parent.transform().SetParent(&grand.transform(), true);
    grand.transform().SetPosition({0, 0, 2});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 6, 1e-3);
    parent.transform().SetParent(nullptr, true);
    grand.transform().SetPosition({0, 0, 50});  // no longer carries it
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 6, 1e-3);

    // Hidden, shown, component disabled, destroyed: gone or back at once.
    parent.SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    parent.SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    box.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    box.GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // Destroying the parent takes the child box out of queries immediately; the collider count is
    // checked only after a frame has run.
    scene().Destroy(parent);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).empty());
    Frame();
    EXPECT_EQ(world().colliderCount(), 0);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));

    // A hit record outlives its collider safely.
    GameObject& again = Box("Again", {0, 0, 3}, {1, 1, 1});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    scene().Destroy(again);
    Frame();
    // The record is kept across the destruction, and asking it for the object then yields null, so
    // callers that store hits must check for it.
    EXPECT_EQ(hit.gameObject(), nullptr);
    EXPECT_EQ(hit.tag(), "");
}

TEST_F(Raycasts, ShapeChangesAreSeen) {
    GameObject& g = Box("Box", {0, 0, 10}, {2, 2, 2});
    auto* box = g.GetComponent<BoxCollider>();
    box->size = {2, 2, 6};
    box->center = {0, 0, 1};
    Frame();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The local centre shifts the box to z = 11 and the half depth is 3: 11 - 3 = 8.
    EXPECT_NEAR(hit.distance, 8, 1e-3);
}

// Colliders that have been in the world for a while: a written field is seen by the very
// next ray, without waiting for a frame.
TEST_F(Raycasts, FieldsWrittenLaterAreSeenAtOnce) {
    auto* box = Box("Box", {0, 0, 10}, {2, 2, 2}).GetComponent<BoxCollider>();
    auto* ball = Sphere("Ball", {10, 0, 0}, 1).GetComponent<SphereCollider>();
    GameObject& cap = scene().CreateObject("Capsule");
    cap.transform().SetPosition({0, 10, 0});
    auto* capsule = &cap.AddComponent<CapsuleCollider>();
    Frame(2);
    struct Case {
        const char* what;
        std::function<void()> write;
        Vector3 direction;
        float distance;  // negative: nothing met
    };
    // The cases are cumulative and must stay in this order. Growing gives 10 - 3 = 7, the moved
    // centre 12 - 3 = 9, and turning solid again returns to 9 because size and centre were kept.
    // The capsule lying along Z is met on its side, so only its radius counts: 10 - 0.5, then 10 -
    // 2.
    const Case cases[] = {
        {"box grows",
         [&] {
             box->size = {2, 2, 6};
         },
         {0, 0, 1},
         7},
        {"box moves its centre",
         [&] {
             box->center = {0, 0, 2};
         },
         {0, 0, 1},
         9},
        {"box turns trigger", [&] { box->isTrigger = true; }, {0, 0, 1}, -1},
        {"box solid again", [&] { box->isTrigger = false; }, {0, 0, 1}, 9},
        {"ball shrinks", [&] { ball->radius = 0.5f; }, {1, 0, 0}, 9.5f},
        {"capsule lies along Z", [&] { capsule->direction = 2; }, {0, 1, 0}, 9.5f},
        {"capsule thickens", [&] { capsule->radius = 2; }, {0, 1, 0}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.write();
        RaycastHit hit;
        bool got = Physics::Raycast({0, 0, 0}, c.direction, hit);
        ASSERT_EQ(got, c.distance >= 0);
        if (got) {
            EXPECT_NEAR(hit.distance, c.distance, 2e-3);
        }
    }
}

TEST_F(Raycasts, MeshAndTerrain) {
    // Terrain: 11 x 11 samples 2 m apart, a bump at sample (5, 5).
    GameObject& t = scene().CreateObject("Terrain");
    t.transform().SetPosition({-10, 1, -10});
    auto& terrain = t.AddComponent<TerrainCollider>();
    std::vector<float> h(121, 0.0f);
    // With the corner at -10 and 2 m spacing, sample 5 lies at -10 + 5 * 2 = 0 on both axes. Its
    // height adds to the object's y: 1 + 4 = 5. The neighbour at half height makes the slopes
    // around the bump uneven.
    h[5 * 11 + 5] = 4;
    h[5 * 11 + 6] = 2;
    ASSERT_TRUE(terrain.SetHeights(11, 11, 2, h));
    struct Case {
        float x, z;
    };
    // Apart from the peak, the probes fall inside cells, where the ray and SampleHeight must
    // interpolate between samples in the same way.
    const Case probes[] = {{-7, -7},     {0, 0},       {0.5f, 0.3f}, {1.5f, 1.2f},
                           {1.9f, 0.1f}, {0.2f, 1.7f}, {9.5f, 9.5f}};
    for (const Case& p : probes) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.z));
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({p.x, 50, p.z}, {0, -1, 0}, hit));
        EXPECT_EQ(hit.name(), "Terrain");
        EXPECT_NEAR(hit.point.y, terrain.SampleHeight({p.x, 0, p.z}), 1e-3);
        EXPECT_GT(hit.normal.y, 0);
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 50, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 5, 1e-3);
    EXPECT_FALSE(Physics::Raycast({20, 50, 0}, {0, -1, 0}, hit));  // off the field

    // A mesh: one triangle standing in the XY plane at z = 5, hit from both sides.
    GameObject& m = scene().CreateObject("Mesh");
    // Placed at x = 30, well past the terrain's edge at x = 10.
    m.transform().SetPosition({30, 0, 0});
    m.AddComponent<MeshCollider>().SetTriangles({{-2, 0, 5}, {0, 4, 5}, {2, 0, 5}});
    ASSERT_TRUE(Physics::Raycast({30, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.name(), "Mesh");
    EXPECT_NEAR(hit.distance, 5, 1e-3);
    // The normal turns towards the side the ray came from: -1 here, +1 for the ray from behind.
    EXPECT_NEAR(hit.normal.z, -1, 1e-3);
    ASSERT_TRUE(Physics::Raycast({30, 1, 10}, {0, 0, -1}, hit));
    EXPECT_NEAR(hit.normal.z, 1, 1e-3);
    m.transform().SetLocalScale({1, 1, 2});
    ASSERT_TRUE(Physics::Raycast({30, 1, 0}, {0, 0, 1}, hit));
    // Scale applies to the vertices' local z, so the triangle moves from 5 to 5 * 2 = 10.
    EXPECT_NEAR(hit.distance, 10, 1e-3);
}

TEST_F(Raycasts, RayFromInsideASolidIgnoresIt) {
    Box("Around", {0, 0, 0}, {4, 4, 4});
    Box("Ahead", {0, 0, 10}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The origin is at the centre of Around; neither that box nor its far wall at z = 2 is
    // reported.
    EXPECT_EQ(hit.name(), "Ahead");
}

// Turned boxes and spheres are met exactly where they are, nearest and in the list of all.
TEST_F(Raycasts, TurnedBoxesAndSpheresAreMetExactly) {
    GameObject& turned = Box("Turned", {0, 0, 10}, {2, 1, 1});
    turned.transform().SetEulerAngles({0, 45, 0});
    Sphere("Ball", {0, 3, 10}, 1.5f);
    struct Case {
        const char* what;
        Vector3 origin, direction;
        const char* name;
        float distance;
        Vector3 normal;
    };
    const float r = 1 / std::sqrt(2.0f);
    // Turned by 45 degrees, the box shows rays along +Z its long face (out along (1, 0, -1),
    // 1 m from the centre) on the right and its short one (along (-1, 0, -1), 0.5 m) on the
    // left: a ray at x meets the long face at z = 10 + x - 2r, the short one at 10 - x - r.
    const Case cases[] = {
        {"short face", {-0.3f, 0, 0}, {0, 0, 1}, "Turned", 10 + 0.3f - r, {-r, 0, -r}},
        {"long face", {0.8f, 0, 0}, {0, 0, 1}, "Turned", 10 + 0.8f - 2 * r, {r, 0, -r}},
        {"sphere from below", {0, 10, 10}, {0, -1, 0}, "Ball", 5.5f, {0, 1, 0}},
        {"sphere from the side", {-10, 3, 10}, {1, 0, 0}, "Ball", 8.5f, {-1, 0, 0}},
        {"beside both", {-3, 0, 0}, {0, 0, 1}, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        bool got = Physics::Raycast(c.origin, c.direction, hit);
        ASSERT_EQ(got, c.name != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.name(), c.name);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4);
        EXPECT_NEAR(Vector3::Distance(hit.normal, c.normal), 0, 1e-4);
        std::vector<RaycastHit> all = Physics::RaycastAll(c.origin, c.direction);
        ASSERT_FALSE(all.empty());
        // Only the first entry is compared, since the list may go on: the ray down through the
        // ball also meets the box beneath it.
        EXPECT_NEAR(all[0].distance, c.distance, 1e-4);
    }
}

TEST_F(Raycasts, BadInputIsRefusedWithADiagnostic) {
    Box("Box", {0, 0, 10}, {2, 2, 2});
    const float nan = std::nanf("");
    struct Case {
        Vector3 origin, direction;
        float maxDistance;
    };
    // Infinity is accepted as a maximum distance but not as a direction component; a zero
    // direction and NaN anywhere are refused.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, Mathf::Infinity},
        {{nan, 0, 0}, {0, 0, 1}, Mathf::Infinity},
        {{0, 0, 0}, {0, nan, 1}, Mathf::Infinity},
        {{0, 0, 0}, {0, 0, Mathf::Infinity}, Mathf::Infinity},
        {{0, 0, 0}, {0, 0, 1}, nan},
    };
    for (const Case& c : cases) {
        // A new capture per case keeps an earlier case's message from satisfying this one's check.
        Log::Capture log;
        RaycastHit hit;
        EXPECT_FALSE(Physics::Raycast(c.origin, c.direction, hit, c.maxDistance));
        EXPECT_TRUE(Physics::RaycastAll(c.origin, c.direction, c.maxDistance).empty());
        EXPECT_FALSE(Physics::SphereCast(c.origin, 0.5f, c.direction, hit, c.maxDistance));
        EXPECT_TRUE(log.Contains("refused"));
    }
    // Non-finite poses do not poison the world: the collider keeps its last place.
    GameObject& b = *scene().Find("Box");
    b.transform().SetPosition({nan, 0, 0});
    Frame();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The box is still met at 10 - 1 = 9 after a frame with the NaN position, and the next finite
    // position takes effect as usual: 20 - 1 = 19.
    EXPECT_NEAR(hit.distance, 9, 1e-3);
    b.transform().SetPosition({0, 0, 20});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 19, 1e-3);
}

TEST_F(Raycasts, SphereCastAndOverlap) {
    Box("Wall", {0, 0, 10}, {10, 10, 1});
    Sphere("Ball", {3, 0, 0}, 0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 1, {0, 0, 1}, hit));
    EXPECT_EQ(hit.name(), "Wall");
    // The distance is how far the sphere's centre travels: the wall's face is at 9.5 and contact
    // comes one radius earlier, at 8.5. That is why a bound of 8 misses.
    EXPECT_NEAR(hit.distance, 8.5f, 0.02f);
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 1, {0, 0, 1}, hit, 8));
    // The query reaches x = 3.2 and the ball begins at 2.5, so they overlap although the ball's
    // centre is barely inside.
    auto near = Physics::OverlapSphere({2, 0, 0}, 1.2f);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0]->gameObject().name, "Ball");
    EXPECT_TRUE(Physics::OverlapSphere({-5, 0, 0}, 1).empty());
}

}  // namespace
}  // namespace drav::test
