/*
 * Synthesizes the game's sounds and measures the samples instead of comparing them with
 * recordings. One cached set feeds the tests, which check length, level, loop seams, repeatability
 * and character, the last through power at single frequencies, zero crossings and energy in the
 * tail. The final test goes through the engine's sound bank and checks that clips are shared by
 * name.
 */
#include "content/sounds/sound_synth.h"
#include "content/sounds/sound_bank.h"
#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace drav::content {
namespace {

const std::map<std::string, SynthSound>& Sounds() {
    // Built on first use and kept for the whole run, so the tests share one synthesis.
    static const auto all = [] {
        std::map<std::string, SynthSound> m;
        // The key is copied from the name before the sound is moved into the value. A second sound
        // of the same name would be dropped and show up as a wrong count.
        for (SynthSound& s : SynthesizeGameSounds()) m.emplace(s.name, std::move(s));
        return m;
    }();
    return all;
}

// Signal power at one frequency (Goertzel).
float PowerAt(const std::vector<float>& s, float hz) {
    // The phase step per sample is w, and s1 and s2 carry the last two filter outputs. The result
    // is divided by the length once, so a steady tone scores higher in a longer clip: compare
    // values within one clip.
    float w = 2 * 3.14159265f * hz / kSynthRate, c = 2 * std::cos(w), s1 = 0, s2 = 0;
    for (float x : s) {
        float s0 = x + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return (s1 * s1 + s2 * s2 - c * s1 * s2) / static_cast<float>(s.size());
}

float ZeroCrossingsPerSecond(const std::vector<float>& s) {
    int n = 0;
    // Zero counts as positive, so -0.1, 0, 0.2 is one crossing. A pure tone crosses twice per
    // period. The clip must not be empty, as its length is the divisor.
    for (std::size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return static_cast<float>(n) * kSynthRate / static_cast<float>(s.size());
}

TEST(SoundSynth, EveryClipTheGameNeedsIsMadeCleanly) {
    struct {
        const char* name;
        float minSeconds, maxSeconds;
        bool loop;
    } cases[] = {{"shot_pistol", 0.1f, 1, false},   {"shot_pair", 0.15f, 1, false},
                 {"shot_auto", 0.1f, 1, false},     {"shot_shotgun", 0.3f, 1.5f, false},
                 {"shell_case", 0.3f, 0.6f, false}, {"reload", 0.4f, 1.5f, false},
                 {"switch", 0.1f, 0.6f, false},     {"coin", 0.2f, 0.8f, false},
                 {"book", 0.3f, 1, false},          {"pain_1", 0.2f, 1, false},
                 {"pain_2", 0.2f, 1, false},        {"pain_3", 0.2f, 1, false},
                 {"growl_1", 0.5f, 2, false},       {"growl_2", 0.5f, 2, false},
                 {"growl_3", 0.5f, 2, false},       {"step_snow", 0.1f, 0.5f, false},
                 {"step_wood", 0.1f, 0.5f, false},  {"step_concrete", 0.1f, 0.5f, false},
                 {"step_metal", 0.1f, 0.5f, false}, {"heartbeat", 0.5f, 2, true},
                 {"generator_hum", 1, 4, true},     {"warning", 0.5f, 2, true},
                 {"rotor", 0.5f, 2, true},          {"menu_theme", 10, 30, true},
                 {"forest_ambience", 8, 30, true}};
    // Together with the lookups below, equal counts rule out a clip that the table does not list.
    EXPECT_EQ(Sounds().size(), std::size(cases));
    for (auto& c : cases) {
        auto it = Sounds().find(c.name);
        ASSERT_NE(it, Sounds().end()) << c.name;
        const SynthSound& s = it->second;
        float seconds = static_cast<float>(s.samples.size()) / kSynthRate;
        EXPECT_GE(seconds, c.minSeconds) << c.name;
        EXPECT_LE(seconds, c.maxSeconds) << c.name;
        EXPECT_EQ(s.loop, c.loop) << c.name;
        float peak = 0;
        for (float v : s.samples) {
            // Checked per sample because std::max would pass over a NaN and leave the peak looking
            // normal.
            ASSERT_TRUE(std::isfinite(v)) << c.name;
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_LE(peak, 1.0f) << c.name;
        EXPECT_GT(peak, 0.3f) << c.name << " is nearly silent";
        if (c.loop) {
            // The seam of a loop is no louder a jump than the sound's own steps.
            float maxStep = 0;
            for (std::size_t i = 1; i < s.samples.size(); ++i)
                maxStep = std::max(maxStep, std::fabs(s.samples[i] - s.samples[i - 1]));
            // Looping playback jumps from the last sample to the first. With a largest inner step
            // of 0.1, the jump may be up to 0.151.
            EXPECT_LE(std::fabs(s.samples.front() - s.samples.back()), maxStep * 1.5f + 1e-3f)
                << c.name;
        }
    }
}

TEST(SoundSynth, SoundsAreRepeatableAndDistinct) {
    auto again = SynthesizeGameSounds();
    // Samples are compared exactly, so noise in the synthesis has to come out the same on every
    // run.
    for (const SynthSound& s : again) EXPECT_EQ(s.samples, Sounds().at(s.name).samples) << s.name;
    EXPECT_NE(Sounds().at("shot_pistol").samples, Sounds().at("shot_auto").samples);
    EXPECT_NE(Sounds().at("pain_1").samples, Sounds().at("pain_2").samples);
}

TEST(SoundSynth, SurfacesAndMachinesSoundLikeThemselves) {
    // Snow is a muffled crunch, metal a bright ring.
    EXPECT_LT(ZeroCrossingsPerSecond(Sounds().at("step_snow").samples),
              ZeroCrossingsPerSecond(Sounds().at("step_metal").samples));
    // The generator hums at mains frequency: 50 Hz carries more than frequencies beside it.
    const auto& hum = Sounds().at("generator_hum").samples;
    // Twenty times the power is about 13 dB, a clear peak rather than a broad rumble.
    EXPECT_GT(PowerAt(hum, 50), 20 * PowerAt(hum, 70));
    EXPECT_GT(PowerAt(hum, 100), 20 * PowerAt(hum, 125));
    // The warning tone is an 880 Hz beep.
    const auto& warn = Sounds().at("warning").samples;
    EXPECT_GT(PowerAt(warn, 880), 20 * PowerAt(warn, 600));
    // The menu's theme is in A minor: its tones carry more than a semitone beside them.
    const auto& theme = Sounds().at("menu_theme").samples;
    // 233.08 Hz lies a semitone above the A at 220 Hz, and 311.13 Hz a semitone below the E at
    // 329.63 Hz.
    EXPECT_GT(PowerAt(theme, 220), 10 * PowerAt(theme, 233.08f));
    EXPECT_GT(PowerAt(theme, 329.63f), 10 * PowerAt(theme, 311.13f));
    // A shotgun's blast lasts longer than a pistol's crack.
    auto energyAfter = [](const std::vector<float>& s, float t) {
        float e = 0;
        // A clip that ends before t gives 0, because the loop does not run. The comparison below
        // is strict, so the shotgun must still have sound left after 0.15 s.
        for (std::size_t i = static_cast<std::size_t>(t * kSynthRate); i < s.size(); ++i)
            e += s[i] * s[i];
        return e;
    };
    EXPECT_GT(energyAfter(Sounds().at("shot_shotgun").samples, 0.15f),
              4 * energyAfter(Sounds().at("shot_pistol").samples, 0.15f));
}

TEST(SoundBank, HandsOutSharedClipsByName) {
    Engine engine;
    const SoundBank& bank = engine.Service<SoundBank>();
    AudioClipPtr a = bank.Get("coin"), b = bank.Get("coin");
    ASSERT_NE(a, nullptr);
    // Compares pointers: both calls return the same clip, not equal copies.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->sampleRate, kSynthRate);
    EXPECT_NEAR(a->duration(), static_cast<float>(Sounds().at("coin").samples.size()) / kSynthRate,
                1e-6f);
    EXPECT_EQ(bank.Get(std::string(ShotSoundName(3)))->name, "shot_shotgun");
    Log::Capture log;
    // An unknown name gives null and a log line that contains the name, so a missing sound can be
    // traced.
    EXPECT_EQ(bank.Get("no_such_sound"), nullptr);
    EXPECT_TRUE(log.Contains("no_such_sound"));
}

}  // namespace
}  // namespace drav::content
