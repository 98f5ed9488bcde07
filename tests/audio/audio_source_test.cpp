/*
 * Checks what an audio source reports as playing, over simulated time. Each test sets up the
 * fixture's one source, starts sounds, steps the engine in 0.02 s frames, then compares isPlaying,
 * oneShotCount and the play history. The history keeps its entries after a sound ends, so it shows
 * what was started, while the other two show what still sounds.
 */
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drav {
namespace {

constexpr float kFrame = 0.02f;

class AudioSourceTest : public testing::Test {
  protected:
    AudioSourceTest() {
        GameObject& o = engine.scene().CreateObject("SoundEffects");
        source = &o.AddComponent<AudioSource>();
        // Off by default, so a sound in the history comes from an explicit Play or PlayOneShot;
        // the last test turns it back on.
        source->playOnAwake = false;
    }
    // Clip names in start order, with a star marking one-shots, so a single comparison covers both
    // the order and the kind of sound.
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (const PlayedSound& p : source->history())
            out.push_back(p.clip + (p.oneShot ? "*" : ""));
        return out;
    }
    Engine engine;
    AudioSource* source = nullptr;
    AudioClipPtr shot = MakeClip("pistol_shot", 0.3f);
    AudioClipPtr hit = MakeClip("hit", 0.1f);
};

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainClip) {
    source->clip = MakeClip("forest", 10);
    source->loop = true;
    source->volume = 0.5f;
    source->Play();
    source->PlayOneShot(shot);
    engine.Run(5, kFrame);
    source->PlayOneShot(shot, 0.5f);
    source->PlayOneShot(hit);
    EXPECT_EQ(source->oneShotCount(), 3);
    engine.Run(6, kFrame);  // the hit (0.1 s) is over, both shots still sound
    EXPECT_EQ(source->oneShotCount(), 2);
    engine.Run(5, kFrame);  // the first shot (0.32 s in) is over, the second (0.22 s in) sounds
    EXPECT_EQ(source->oneShotCount(), 1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Played(),
              (std::vector<std::string>{"forest", "pistol_shot*", "pistol_shot*", "hit*"}));
    // Entry 2 is the second shot: source volume 0.5 times its own scale 0.5 gives 0.25.
    EXPECT_FLOAT_EQ(source->history()[2].volume, 0.25f);  // scaled by the source volume
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 0);
}

TEST_F(AudioSourceTest, TheMainClipEndsByItselfUnlessItLoopsAndGoesOnWhilePaused) {
    struct Case {
        bool loop;
        float clipLength;  // 0: unknown, plays until stopped
        bool playingAfterOneSecond;
    };
    const std::vector<Case> cases = {{false, 0.5f, false}, {true, 0.5f, true}, {false, 0, true}};
    Time::SetTimeScale(0);  // the pause menu: sounds still run out
    for (const Case& c : cases) {
        source->clip = MakeClip("step", c.clipLength);
        source->loop = c.loop;
        source->Play();
        // 50 frames of 0.02 s make one second, twice the length of the 0.5 s clip.
        engine.Run(50, kFrame);
        EXPECT_EQ(source->isPlaying(), c.playingAfterOneSecond) << c.loop << " " << c.clipLength;
        source->Stop();
    }
}

TEST_F(AudioSourceTest, ADisabledSourcePlaysNothingAndDisablingStopsIt) {
    Log::Capture log;
    // Length 0 never runs out by itself, so the silence checked below can come only from
    // disabling.
    source->clip = MakeClip("music", 0);
    source->Play();
    source->PlayOneShot(shot);
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 0);
    source->Play();
    source->PlayOneShot(shot);
    EXPECT_FALSE(source->isPlaying());
    // Two entries from before the disabling; the refused calls add none.
    EXPECT_EQ(source->history().size(), 2u);
    EXPECT_TRUE(log.Contains("disabled audio source"));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipEachTimeTheSourceIsSwitchedOn) {
    // The background music toggle switches the source off and on.
    source->clip = MakeClip("forest", 0);
    source->playOnAwake = true;
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->gameObject().SetActive(true);
    // One start from SetEnabled and one from SetActive: both ways of switching on count.
    EXPECT_EQ(Played(), (std::vector<std::string>{"forest", "forest"}));
}

}  // namespace
}  // namespace drav
