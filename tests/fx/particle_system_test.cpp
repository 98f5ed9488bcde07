/*
 * Steps a particle effect through the engine in fixed 0.02 s frames and checks how many particles
 * it has emitted, when it counts as emitting or playing, and what its history records. The fixture
 * leaves the effect hidden, so each test adjusts it first and then starts it by activating its
 * object.
 */
#include "platform/fx/particle_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

namespace drav {
namespace {

constexpr float kFrame = 0.02f;

class ParticleSystemTest : public testing::Test {
  protected:
    ParticleSystemTest() {
        GameObject& o = engine.scene().CreateObject("blood");
        // Hidden before the component is added, so play on awake can't start the effect with its
        // settings still unset.
        o.SetActive(false);
        fx = &o.AddComponent<ParticleSystem>();
        fx->duration = 0.5f;
        fx->startLifetime = 0.3f;
        fx->rateOverTime = 100;
        fx->burstCount = 5;
    }
    Engine engine;
    ParticleSystem* fx = nullptr;
};

TEST_F(ParticleSystemTest, ShowingTheEffectPlaysItOnceForItsDurationAndLifetime) {
    fx->gameObject().SetActive(true);  // play on awake
    ASSERT_EQ(fx->history().size(), 1u);
    fx->Play();  // already playing: no second start
    EXPECT_EQ(fx->history().size(), 1u);
    engine.Run(25, kFrame);  // the 0.5 s of emission: 5 at once and 100 per second
    EXPECT_FALSE(fx->isEmitting());
    EXPECT_TRUE(fx->isPlaying());  // the last particles still live
    EXPECT_EQ(fx->emittedCount(), 55);
    // 16 frames are 0.32 s, just over the 0.3 s lifetime of the last particles.
    engine.Run(16, kFrame);
    EXPECT_FALSE(fx->isPlaying());
    fx->Play();
    EXPECT_EQ(fx->history().size(), 2u);
}

TEST_F(ParticleSystemTest, ALoopingEffectEmitsUntilStoppedAndPausesWithTheGame) {
    fx->loop = true;
    fx->burstCount = 0;
    fx->gameObject().SetActive(true);
    // 100 frames are 2 s, four times the duration; at 100 per second and with no burst that makes
    // 200.
    engine.Run(100, kFrame);
    EXPECT_TRUE(fx->isEmitting());
    long emitted = fx->emittedCount();
    EXPECT_EQ(emitted, 200);
    Time::SetTimeScale(0);
    engine.Run(10, kFrame);
    EXPECT_EQ(fx->emittedCount(), emitted);
    // Time must run again before the stop, or the living particles would not age and the effect
    // would go on playing.
    Time::SetTimeScale(1);
    fx->Stop();
    engine.Run(20, kFrame);
    EXPECT_EQ(fx->emittedCount(), emitted);
    EXPECT_FALSE(fx->isPlaying());
    fx->Emit(3);
    EXPECT_EQ(fx->emittedCount(), emitted + 3);
    EXPECT_EQ(fx->history().back().burst, 3);
}

}  // namespace
}  // namespace drav
