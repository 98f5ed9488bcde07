/*
 * Emits bursts from a particle system in a real engine and checks how many particles the visuals
 * show, where they are and how long they last. Emit puts particles out, the engine steps the
 * scene, and the visuals then read that scene with the same dt, so a burst shows up in the Update
 * after it. The fixture's system neither plays on awake nor emits over time, which lets the tests
 * expect exact counts. The last test makes its own systems and visuals to try the quality share.
 */
#include "platform/render/particle_visuals.h"
#include "platform/fx/particle_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

namespace drav::render {
namespace {

class ParticleVisualsTest : public ::testing::Test {
  protected:
    ParticleVisualsTest() {
        engine.scenes().Register(0, "T", [](Scene&) {});
        engine.scenes().LoadSceneNow(0);
        GameObject& o = engine.scene().CreateObject("Sparks");
        o.transform().SetPosition({1, 2, 3});
        o.transform().SetEulerAngles({-90, 0, 0});  // forward points up
        ps = &o.AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->rateOverTime = 0;
        ps->startLifetime = 0.5f;
        ps->startSpeed = 4;
        ps->startColor = Color::red();
    }
    void Frame(float dt) {
        engine.Step(dt);
        // The engine has to step first, since Update reads the scene as that step left it.
        visuals.Update(engine.scene(), dt);
    }
    Engine engine;
    ParticleSystem* ps = nullptr;
    ParticleVisuals visuals;
};

TEST_F(ParticleVisualsTest, FollowsWhatTheSystemEmitsAndRetiresItAfterItsLifetime) {
    Frame(0.02f);
    EXPECT_EQ(visuals.count(), 0u);
    ps->Emit(12);
    Frame(0.02f);
    ASSERT_EQ(visuals.count(), 12u);
    for (const auto& p : visuals.Live()) {
        EXPECT_EQ(p.color, Color::red());
        EXPECT_NEAR(p.velocity.magnitude(), 4, 1e-3f);
        EXPECT_GT(p.velocity.y,
                  4 * std::cos(26 * 3.14159f / 180));  // inside the cone along forward
        // The object stands at y = 2, and one frame of 0.02 s has already moved the particle: it
        // is created and advanced in the same Update.
        EXPECT_NEAR(p.position.y, 2 + p.velocity.y * 0.02f, 1e-3f);
    }
    for (int i = 0; i < 20; ++i) Frame(0.02f);
    EXPECT_EQ(visuals.count(), 12u);  // 0.42 s of a 0.5 s life
    // Ten more frames bring the age to 0.62 s, past the lifetime.
    for (int i = 0; i < 10; ++i) Frame(0.02f);
    EXPECT_EQ(visuals.count(), 0u);
}

TEST_F(ParticleVisualsTest, GravityPullsAndAPausedGameFreezes) {
    ps->gravityModifier = 1;
    // With no starting speed, a drop below y = 2 can come from gravity alone.
    ps->startSpeed = 0;
    ps->startLifetime = 5;
    ps->Emit(1);
    Frame(0.1f);
    Frame(0.1f);
    float y = visuals.Live().at(0).position.y;
    EXPECT_LT(y, 2);
    for (int i = 0; i < 5; ++i) Frame(0);
    EXPECT_EQ(visuals.Live().at(0).position.y, y);
}

TEST_F(ParticleVisualsTest, ClearingHidingOrDestroyingTheSystemRemovesItsParticles) {
    ps->startLifetime = 5;
    ps->Emit(5);
    Frame(0.02f);
    ps->Clear();
    Frame(0.02f);
    EXPECT_EQ(visuals.count(), 0u);
    ps->Emit(5);
    Frame(0.02f);
    ps->gameObject().SetActive(false);  // the snow switched off: its flakes go at once
    Frame(0.02f);
    EXPECT_EQ(visuals.count(), 0u);
    ps->gameObject().SetActive(true);
    ps->maxParticles = 3;
    ps->Emit(10);
    Frame(0.02f);
    EXPECT_EQ(visuals.count(), 3u);  // never more than the system allows
    engine.scene().Destroy(ps->gameObject());
    Frame(0.02f);
    // 300 frames of 0.02 s make 6 s, longer than the 5 s lifetime.
    for (int i = 0; i < 300; ++i) Frame(0.02f);
    EXPECT_EQ(visuals.count(), 0u);
}

TEST_F(ParticleVisualsTest, CheaperQualityLevelsPutOutAShareOfWhatIsEmitted) {
    struct Case {
        float share;
        int bursts, each;
        std::size_t shown;
    };
    // The part of a particle a share leaves over is carried to the next burst.
    const Case cases[] = {{1, 1, 40, 40}, {0.25f, 1, 40, 10}, {0.25f, 8, 1, 2}, {0, 3, 10, 0}};
    for (const Case& c : cases) {
        // Fresh visuals for each case, so no particles or carried remainder pass from one share to
        // the next.
        ParticleVisuals fresh;
        auto& sparks = engine.scene().CreateObject("More").AddComponent<ParticleSystem>();
        sparks.playOnAwake = false;
        sparks.startLifetime = 5;
        // The previous system goes, leaving the new one as the source of what is counted.
        engine.scene().Destroy(ps->gameObject());
        ps = &sparks;
        for (int i = 0; i < c.bursts; ++i) {
            ps->Emit(c.each);
            engine.Step(0.02f);
            fresh.Update(engine.scene(), 0.02f, c.share);
        }
        EXPECT_EQ(fresh.count(), c.shown) << "share " << c.share;
    }
    EXPECT_LT(ParticleVisuals::ShareForQuality(0), ParticleVisuals::ShareForQuality(3));
    EXPECT_EQ(ParticleVisuals::ShareForQuality(5), 1);
}

}  // namespace
}  // namespace drav::render
