#include "physics_fixture.h"

#include "platform/log/log.h"

#include <cmath>

namespace drav::test {
namespace {

class Bodies : public PhysicsFixture {};

TEST_F(Bodies, AddedAtRunTimeFallsAndLands) {
    Floor();
    // A "monster": a root with two body-part colliders below it, standing still.
    GameObject& root = scene().CreateObject("Monster");
    root.transform().SetPosition({0, 5, 0});
    GameObject& torso = scene().CreateObject("Torso", &root);
    torso.transform().SetLocalPosition({0, 1, 0});
    torso.AddComponent<BoxCollider>().size = {1, 1, 0.5f};
    GameObject& head = scene().CreateObject("Head", &root);
    head.transform().SetLocalPosition({0, 1.8f, 0});
    head.AddComponent<SphereCollider>().radius = 0.25f;
    Frame(30);
    EXPECT_FLOAT_EQ(root.transform().position().y, 5);

    auto& rb = root.AddComponent<Rigidbody>();
    rb.mass = 60;
    EXPECT_EQ(world().bodyCount(), 1);
    Frame(10);
    float y = root.transform().position().y;
    EXPECT_LT(y, 5);
    EXPECT_LT(rb.velocity().y, -1);
    Frame(240);
    // Down on the floor: the lowest part rests on y = 0.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.name(), "Head");
    Vector3 lo, hi;
    torso.GetComponent<BoxCollider>()->GetBounds(lo, hi);
    EXPECT_NEAR(lo.y, 0, 0.05f);  // upright on the floor, no torque on the way down
    EXPECT_NEAR(rb.velocity().magnitude(), 0, 0.1f);

    // Removed with its object.
    scene().Destroy(root);
    Frame();
    EXPECT_EQ(world().bodyCount(), 0);
    EXPECT_EQ(world().colliderCount(), 1);
}

TEST_F(Bodies, PartsMovedOnTheBodyReshapeIt) {
    Floor();
    GameObject& root = scene().CreateObject("Body");
    root.transform().SetPosition({0, 1, 0});
    GameObject& leg = scene().CreateObject("Leg", &root);
    leg.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    root.AddComponent<Rigidbody>();
    Frame(120);
    float resting = root.transform().position().y;
    EXPECT_NEAR(resting, 0.25f, 0.05f);
    // The leg stretches down half a metre: the body stands up on it.
    leg.transform().SetLocalPosition({0, -0.5f, 0});
    Frame(120);
    EXPECT_NEAR(root.transform().position().y, resting + 0.5f, 0.05f);
}

TEST_F(Bodies, ForcesAndGravitySettings) {
    Physics::SetGravity({0, 0, 0});
    GameObject& g = Sphere("Ball", {0, 0, 0}, 0.5f);
    auto& rb = g.AddComponent<Rigidbody>();
    rb.mass = 2;
    struct Case {
        ForceMode mode;
        Vector3 push;
        float expected;  // velocity along X afterwards
    };
    const Case cases[] = {
        {ForceMode::Impulse, {4, 0, 0}, 2},
        {ForceMode::VelocityChange, {4, 0, 0}, 4},
        {ForceMode::Force, {120, 0, 0}, 1},        // 120 N on 2 kg over 1/60 s
        {ForceMode::Acceleration, {60, 0, 0}, 1},  // 60 m/s² over 1/60 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        rb.SetVelocity({0, 0, 0});
        rb.AddForce(c.push, c.mode);
        Frame();
        EXPECT_NEAR(rb.velocity().x, c.expected, 1e-3);
    }
    Log::Capture log;
    Vector3 before = rb.velocity();
    rb.AddForce({std::nanf(""), 0, 0}, ForceMode::Impulse);
    EXPECT_TRUE(log.Contains("refused"));
    Frame();
    EXPECT_NEAR(rb.velocity().x, before.x, 1e-4);
    EXPECT_TRUE(g.transform().position().isFinite());

    // Gravity on, but not for this body.
    Physics::SetGravity({0, -9.81f, 0});
    rb.useGravity = false;
    rb.SetVelocity({0, 0, 0});
    Frame(30);
    EXPECT_NEAR(rb.velocity().y, 0, 1e-4);
    rb.useGravity = true;
    Frame(30);
    EXPECT_NEAR(rb.velocity().y, -9.81f * 0.5f, 0.05f);
}

TEST_F(Bodies, MovedByHandAndKinematic) {
    GameObject& g = Sphere("Ball", {0, 0, 0}, 0.5f);
    auto& rb = g.AddComponent<Rigidbody>();
    rb.isKinematic = true;
    Frame(30);
    EXPECT_EQ(g.transform().position(), Vector3(0, 0, 0));
    g.transform().SetPosition({5, 0, 0});
    Frame();
    EXPECT_EQ(g.transform().position(), Vector3(5, 0, 0));
    rb.isKinematic = false;
    Frame(30);
    EXPECT_LT(g.transform().position().y, -0.5f);
    // Teleported by hand: the body continues from there.
    g.transform().SetPosition({0, 100, 0});
    Frame();
    EXPECT_GT(g.transform().position().y, 99);
    // Disabling the body leaves a static collider in place.
    rb.SetEnabled(false);
    Vector3 p = g.transform().position();
    Frame(30);
    EXPECT_EQ(g.transform().position(), p);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(p + Vector3(0, 0, -5), {0, 0, 1}, hit));
    EXPECT_EQ(hit.name(), "Ball");
}

TEST_F(Bodies, KinematicBodiesForTriggersOnlyPushNothing) {
    struct Case {
        bool triggersOnly;
        bool ballHeld;  // a ball dropped on the platform rests on it
    };
    const Case cases[] = {{false, true}, {true, false}};
    float x = 0;
    for (const Case& c : cases) {
        GameObject& platform = Box("Platform", {x, 0, 0}, {4, 1, 4});
        auto& kb = platform.AddComponent<Rigidbody>();
        kb.isKinematic = true;
        kb.triggersOnly = c.triggersOnly;
        GameObject& ball = Sphere("Ball", {x, 1.5f, 0}, 0.5f);
        ball.AddComponent<Rigidbody>();
        Frame(60);
        EXPECT_EQ(ball.transform().position().y > 0.5f, c.ballHeld)
            << "triggersOnly " << c.triggersOnly;
        // Rays still meet the platform's collider either way.
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({x, 5, 1.5f}, {0, -1, 0}, hit));
        EXPECT_EQ(hit.name(), "Platform");
        x += 20;
    }
}

}  // namespace
}  // namespace drav::test
