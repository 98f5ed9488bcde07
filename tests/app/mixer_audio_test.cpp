/*
 * Plays generated tones through MixerAudio and checks which voices count as playing. Start returns
 * the voice id that the later calls take, or 0 when nothing could be started. The SDL_AUDIODRIVER
 * environment variable picks the driver, so it has to be set before Open.
 */
#include "app/mixer_audio.h"
#include "platform/log/log.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace drav::app {
namespace {

AudioClip Tone(float seconds) {
    AudioClip c("tone");
    c.sampleRate = 22050;
    // The cast drops a part sample: 0.05 s gives 1102 samples, not 1102.5.
    c.samples.resize(static_cast<std::size_t>(seconds * 22050));
    for (std::size_t i = 0; i < c.samples.size(); ++i)
        c.samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.1f);
    return c;
}

// SDL's "dummy" driver is a real audio device that plays into nothing, at real speed.
class MixerAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(audio.Open());
    }
    MixerAudio audio;
};

TEST_F(MixerAudioTest, OneShotsOverlapAndStopIndependently) {
    // Five seconds, so that neither voice ends by itself before it is stopped.
    AudioClip clip = Tone(5);
    VoiceId a = audio.Start(clip, {});
    VoiceId b = audio.Start(clip, {0.5f, 1, false});
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(clip.backendData, nullptr);  // converted once, kept on the clip
    EXPECT_TRUE(audio.IsPlaying(a));
    EXPECT_TRUE(audio.IsPlaying(b));
    audio.Stop(a);
    EXPECT_FALSE(audio.IsPlaying(a));
    EXPECT_TRUE(audio.IsPlaying(b));
    audio.SetVolume(b, 0.1f);
    audio.Stop(b);
    EXPECT_FALSE(audio.IsPlaying(b));
    audio.Stop(b);  // stopping twice is harmless
}

TEST_F(MixerAudioTest, AShortClipEndsByItselfAndALoopDoesNot) {
    // Equal lengths, so only the loop flag can make the difference.
    AudioClip shortClip = Tone(0.05f), loop = Tone(0.05f);
    VoiceId once = audio.Start(shortClip, {});
    VoiceId looping = audio.Start(loop, {1, 1, true});
    ASSERT_NE(once, 0u);
    // Bounded wait: the 50 ms clip ends well within two seconds of real playback.
    for (int i = 0; i < 200 && audio.IsPlaying(once); ++i) SDL_Delay(10);
    EXPECT_FALSE(audio.IsPlaying(once));
    EXPECT_TRUE(audio.IsPlaying(looping));
    audio.PauseAll(true);
    EXPECT_TRUE(audio.IsPlaying(looping));  // paused voices are kept
    audio.PauseAll(false);
    audio.Stop(looping);
}

TEST_F(MixerAudioTest, ClipsWithoutSamplesDoNotPlay) {
    AudioClip empty("silent", 1.0f);
    EXPECT_EQ(audio.Start(empty, {}), 0u);
}

TEST(MixerAudioDevice, MissingDeviceIsReportedAndRefused) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log::Capture log;
    MixerAudio audio;
    EXPECT_FALSE(audio.Open());
    EXPECT_TRUE(log.Contains("sound: no audio device"));
    AudioClip clip = Tone(0.1f);
    // After a failed Open, Start may still be called and answers with 0.
    EXPECT_EQ(audio.Start(clip, {}), 0u);
    // The variable belongs to the whole process; left set, it would make a later Open ask for the
    // missing driver too.
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace drav::app
