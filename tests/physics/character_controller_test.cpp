#include "physics_fixture.h"

#include "platform/log/log.h"

#include <cmath>

namespace drav::test {
namespace {

class Controller : public PhysicsFixture {
  protected:
    CharacterController& Player(Vector3 at) {
        GameObject& g = scene().CreateObject("Player");
        g.transform().SetPosition(at);
        auto& cc = g.AddComponent<CharacterController>();
        cc.center = {0, 1, 0};
        return cc;
    }
    /// Moves with gravity for `frames` frames at `speed` along the ground.
    void Walk(CharacterController& cc, Vector3 speed, int frames) {
        for (int i = 0; i < frames; ++i) {
            cc.Move(Vector3(speed.x, -9.81f * 0.2f, speed.z) * (1.0f / 60.0f));
            Frame();
        }
    }
    GameObject& Ramp(const std::string& name, float degrees, Vector3 at) {
        GameObject& g = Box(name, at, {10, 0.5f, 40});
        g.transform().SetEulerAngles({-degrees, 0, 0});  // rises towards +Z
        return g;
    }
};

TEST_F(Controller, StandsOnTheFloorAndReportsVelocity) {
    Floor();
    auto& cc = Player({0, 1, 0});
    Walk(cc, {0, 0, 0}, 60);
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(cc.transform().position().y, 0, cc.skinWidth + 0.01f);
    Walk(cc, {3, 0, 0}, 30);
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(cc.velocity().x, 3, 0.01f);
    EXPECT_NEAR(cc.velocity().y, 0, 0.01f);
    EXPECT_NEAR(cc.transform().position().x, 1.5f, 0.02f);
    // Not touching anything in the air.
    cc.Move({0, 2, 0});
    EXPECT_FALSE(cc.isGrounded());
    cc.Move({0, 0.1f, 0});
    EXPECT_FALSE(cc.isGrounded());
}

TEST_F(Controller, SlidesAlongAWall) {
    Floor();
    Box("Wall", {0, 2, 5}, {40, 4, 1});  // face at z = 4.5
    auto& cc = Player({0, 0, 0});
    // Walk diagonally into the wall: the X part of the motion carries on along it.
    Walk(cc, {3, 0, 3}, 120);
    Vector3 p = cc.transform().position();
    EXPECT_NEAR(p.z, 4.5f - cc.radius, cc.skinWidth + 0.02f);
    EXPECT_GT(p.x, 5.5f);
    EXPECT_TRUE(Any(cc.collisionFlags() & CollisionFlags::Sides));
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(cc.velocity().z, 0, 0.05f);
    EXPECT_NEAR(cc.velocity().x, 3, 0.1f);
    // Straight into the wall: stops at it and does not climb it.
    Walk(cc, {0, 0, 5}, 60);
    EXPECT_NEAR(cc.transform().position().z, p.z, 0.02f);
    EXPECT_NEAR(cc.transform().position().y, 0, 0.1f);
    // Into a corner: stays out of both walls.
    Box("Side", {10, 2, 0}, {1, 4, 40});  // face at x = 9.5
    Walk(cc, {4, 0, 4}, 120);
    EXPECT_LT(cc.transform().position().x, 9.5f - cc.radius + 0.01f);
    EXPECT_LT(cc.transform().position().z, 4.5f - cc.radius + 0.01f);
    EXPECT_GT(cc.transform().position().x, 8.8f);
}

TEST_F(Controller, SlopesAndSteps) {
    struct Case {
        const char* name;
        float degrees;
        bool climbs;
    };
    const Case cases[] = {{"gentle", 20, true},
                          {"near the limit", 40, true},
                          {"over the limit", 50, false},
                          {"steep", 60, false}};
    float x = 0;
    Floor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ramp(c.name, c.degrees, {x, 0, 20});
        auto& cc = Player({x, 0, 15});  // the ramp leaves the floor at about z = 20
        Walk(cc, {0, 0, 4}, 150);       // 10 m towards and up the ramp
        float y = cc.transform().position().y;
        if (c.climbs) {
            EXPECT_GT(y, 1.5f) << c.degrees;
            EXPECT_TRUE(cc.isGrounded());
            // Standing still on the slope: grounded, not sliding down.
            Vector3 p = cc.transform().position();
            Walk(cc, {0, 0, 0}, 60);
            EXPECT_TRUE(cc.isGrounded());
            EXPECT_NEAR(Vector3::Distance(cc.transform().position(), p), 0, 0.05f);
        } else {
            EXPECT_LT(y, 0.5f) << c.degrees;
        }
        x += 15;
    }
    // Steps: a kerb lower than the step offset is climbed, a higher one stops the walk.
    Box("Kerb", {75, 0.1f, 5}, {4, 0.2f, 4});   // top at 0.2
    Box("Ledge", {85, 0.3f, 5}, {4, 0.6f, 4});  // top at 0.6
    auto& low = Player({75, 0, 0});
    Walk(low, {0, 0, 3}, 90);
    EXPECT_NEAR(low.transform().position().y, 0.2f, 0.1f);
    EXPECT_GT(low.transform().position().z, 3.5f);
    auto& high = Player({85, 0, 0});
    Walk(high, {0, 0, 3}, 90);
    EXPECT_NEAR(high.transform().position().y, 0, 0.1f);
    EXPECT_LT(high.transform().position().z, 3 - high.radius + 0.05f);
}

TEST_F(Controller, PushedOutOfOverlapsAndRefusesBadInput) {
    Floor();
    auto& cc = Player({0, -0.4f, 0});  // sunk into the floor
    Walk(cc, {0, 0, 0}, 10);
    EXPECT_GT(cc.transform().position().y, -0.05f);
    EXPECT_TRUE(cc.isGrounded());

    Log::Capture log;
    Vector3 before = cc.transform().position();
    const float nan = std::nanf("");
    EXPECT_EQ(cc.Move({nan, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(cc.Move({0, Mathf::Infinity, 0}), CollisionFlags::None);
    EXPECT_TRUE(log.Contains("refused"));
    EXPECT_EQ(cc.transform().position(), before);
    Walk(cc, {1, 0, 0}, 10);
    EXPECT_TRUE(cc.transform().position().isFinite());
    EXPECT_TRUE(cc.isGrounded());

    // Other controllers block it; its own children do not.
    GameObject& hat = scene().CreateObject("Hat", &cc.gameObject());
    hat.transform().SetLocalPosition({0.6f, 1, 0});
    hat.AddComponent<SphereCollider>().radius = 0.3f;
    auto& other = Player({cc.transform().position().x + 3, 0, 0});
    Walk(other, {0, 0, 0}, 5);
    float start = cc.transform().position().x;
    Walk(cc, {3, 0, 0}, 60);
    EXPECT_LT(cc.transform().position().x, start + 2.05f);
    EXPECT_GT(cc.transform().position().x, start + 1.8f);
}

}  // namespace
}  // namespace drav::test
