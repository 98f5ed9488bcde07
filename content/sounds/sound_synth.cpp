/*
 * Computes the game's sounds as mono samples from oscillators, filtered noise and decay curves; no
 * audio file is read. SynthesizeGameSounds calls a maker for each sound and returns the results by
 * name, and ToClip turns one result into a clip. Makers layer their parts in a buffer and scale it
 * at the end, so levels inside a maker matter only relative to each other. Repeating sounds go
 * through Loop, which hides the seam. Noise and filters carry state from sample to sample, so
 * samples have to be made in time order.
 */
#include "content/sounds/sound_synth.h"

#include "platform/math/mathf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

namespace drav::content {

namespace {

constexpr float kRate = static_cast<float>(kSynthRate);
constexpr float kTau = 2 * Mathf::PI;

// A small deterministic noise source, so every run makes the same sounds.
class Noise {
  public:
    // The shifts and xors in Next() turn 0 into 0 for ever, so a seed of 0 is replaced by 1.
    explicit Noise(std::uint32_t seed) : s_(seed ? seed : 1) {}
    float Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        // The low 24 bits run from 0 to 16777215. Dividing by half of that gives 0 to 2, so the
        // result spans -1 to 1, both ends included.
        return static_cast<float>(s_ & 0xFFFFFF) / 8388607.5f - 1.0f;
    }

  private:
    std::uint32_t s_;
};

std::size_t Samples(float seconds) { return static_cast<std::size_t>(seconds * kRate); }
float TimeOf(std::size_t i) { return static_cast<float>(i) / kRate; }

// Second-order resonant band-pass (biquad, constant peak gain).
struct BandPass {
    // Coefficients, then the last two inputs and outputs. The formula's b1 is zero for a band-pass
    // and so has no field. One instance serves one stream: sharing it would let one sound ring on
    // into another. A higher q narrows the band and rings longer.
    float b0, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    BandPass(float freq, float q) {
        float w = kTau * freq / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    float operator()(float x) {
        float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

struct LowPass {
    float k, y = 0;
    // k is the share of the gap to the input that each step closes, between 0 and 1. A low cutoff
    // makes it small, so y follows slowly and fast changes are smoothed away.
    explicit LowPass(float cutoff) : k(1 - std::exp(-kTau * cutoff / kRate)) {}
    float operator()(float x) { return y += k * (x - y); }
};

// Brings the loudest sample to `peak` in either direction. A silent buffer is left as it is, since
// scaling it would divide by zero.
void Normalize(std::vector<float>& s, float peak = 0.9f) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m > 0)
        for (float& v : s) v *= peak / m;
}

// A gunshot: a noise crack with a low thump under it.
void AddShot(std::vector<float>& out, std::size_t at, float decay, float cutoff, float thumpHz,
             std::uint32_t seed) {
    Noise n(seed);
    LowPass lp(cutoff);
    // After seven decay times the noise has fallen below 0.1% of its level. A pistol shot with
    // decay 0.05 lasts 0.35 s. The buffer grows if it is too short, and samples are added to what
    // it holds, so shots can overlap.
    std::size_t len = Samples(decay * 7);
    if (out.size() < at + len) out.resize(at + len, 0);
    for (std::size_t i = 0; i < len; ++i) {
        float t = TimeOf(i);
        // The second factor climbs from 0 to 1 in the first 0.25 ms, so the crack does not begin
        // with a jump.
        float env = std::exp(-t / decay) * std::min(1.0f, t * 4000);
        // A phase of thumpHz * (t - 2t²) means a pitch of thumpHz * (1 - 4t): 140 Hz at the start
        // has dropped to 84 Hz after 0.1 s.
        float thump = std::sin(kTau * thumpHz * t * (1 - t * 2)) * std::exp(-t / (decay * 1.5f));
        out[at + i] += lp(n.Next()) * env + 0.8f * thump;
    }
}

// A mechanical click: a very short bright burst.
void AddClick(std::vector<float>& out, std::size_t at, float brightness, std::uint32_t seed) {
    Noise n(seed);
    // Brightness moves the centre of the band: 1.4 puts it at 3500 Hz. The burst stops after 30
    // ms, six times its decay.
    BandPass bp(2500 * brightness, 3);
    std::size_t len = Samples(0.03f);
    if (out.size() < at + len) out.resize(at + len, 0);
    for (std::size_t i = 0; i < len; ++i)
        out[at + i] += bp(n.Next()) * 3 * std::exp(-TimeOf(i) / 0.005f);
}

// `kind` is numbered as in ShotSoundName, and both send anything outside 0 to 2 to the same
// default, here a longer and duller shot. Change the two switches together.
std::vector<float> Shot(int kind) {
    std::vector<float> s;
    switch (kind) {
        case 0:
            AddShot(s, 0, 0.05f, 3500, 140, 11);
            break;
        case 1:  // paired pistols fire both hands a moment apart
            AddShot(s, 0, 0.05f, 3500, 140, 12);
            // Starts while the first shot, 0.35 s long, is still sounding. Its own seed and the
            // slightly lower cutoff and pitch keep it from being a plain copy.
            AddShot(s, Samples(0.09f), 0.05f, 3200, 130, 13);
            break;
        case 2:
            AddShot(s, 0, 0.035f, 5000, 110, 14);
            break;
        default:
            AddShot(s, 0, 0.12f, 1800, 70, 15);
            break;
    }
    Normalize(s);
    return s;
}

// The action cycling after a shot and the spent case ringing on the ground: a click, then
// two short metallic pings a little apart.
std::vector<float> ShellCase() {
    std::vector<float> s(Samples(0.45f), 0);
    AddClick(s, 0, 1.4f, 31);
    const float rings[][3] = {{0.22f, 5200, 0.035f}, {0.31f, 4700, 0.025f}};  // at, pitch, decay
    for (const auto& r : rings) {
        Noise n(32);
        for (std::size_t i = 0; i < Samples(0.12f); ++i) {
            float t = TimeOf(i);
            // The upper partial at 1.48 times the pitch is not a whole multiple of it, which gives
            // the ring its metallic colour.
            float tone = std::sin(kTau * r[1] * t) + 0.5f * std::sin(kTau * r[1] * 1.48f * t);
            // This write does not grow the buffer, so the rings have to fit: the later one ends at
            // 0.31 + 0.12 = 0.43 s of 0.45 s.
            s[Samples(r[0]) + i] += (tone + 0.2f * n.Next()) * 0.35f * std::exp(-t / r[2]);
        }
    }
    Normalize(s, 0.5f);
    return s;
}

std::vector<float> Reload() {
    std::vector<float> s(Samples(0.7f), 0);
    AddClick(s, Samples(0.02f), 1.0f, 21);
    Noise n(22);
    BandPass slide(900, 2);
    for (std::size_t i = Samples(0.15f); i < Samples(0.45f); ++i) {
        // Counted from the start of the slide, t runs from 0 to 0.3, so the half sine begins and
        // ends at zero level.
        float t = TimeOf(i) - 0.15f;
        s[i] += slide(n.Next()) * 0.8f * std::sin(Mathf::PI * t / 0.3f);
    }
    AddClick(s, Samples(0.5f), 1.4f, 23);
    AddClick(s, Samples(0.56f), 0.8f, 24);
    Normalize(s);
    return s;
}

std::vector<float> Switch() {
    std::vector<float> s(Samples(0.3f), 0);
    Noise n(31);
    BandPass whoosh(600, 1);
    for (std::size_t i = 0; i < Samples(0.2f); ++i)
        s[i] += whoosh(n.Next()) * 0.6f * std::sin(Mathf::PI * TimeOf(i) / 0.2f);
    AddClick(s, Samples(0.2f), 1.2f, 32);
    Normalize(s);
    return s;
}

std::vector<float> Coin() {
    std::vector<float> s(Samples(0.45f), 0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float f = t < 0.08f ? 988 : 1319;  // B5 then E6
        // The decay starts again with the second note; running on from the first, it would let E6
        // begin at about half its level.
        float t0 = t < 0.08f ? t : t - 0.08f;
        s[i] = (std::sin(kTau * f * t) + 0.3f * std::sin(kTau * 2 * f * t)) * std::exp(-t0 / 0.12f);
    }
    Normalize(s, 0.7f);
    return s;
}

// Pages of a notebook turned twice: two soft swishes of filtered noise.
std::vector<float> Book() {
    std::vector<float> s(Samples(0.6f), 0);
    BandPass paper(2600, 1.2f);
    Noise n(81);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        auto swish = [](float u) {
            return u < 0 || u > 0.22f ? 0.0f : std::sin(u / 0.22f * 3.14159f);
        };
        // The swishes cover 0.02 to 0.24 s and 0.3 to 0.52 s. Outside them both factors are 0,
        // which leaves a pause between the pages.
        s[i] = paper(n.Next()) * (swish(t - 0.02f) + 0.8f * swish(t - 0.3f));
    }
    Normalize(s, 0.6f);
    return s;
}

// A voiced cry: a falling buzz shaped by two vowel formants.
std::vector<float> Cry(float startHz, float endHz, float f1, float f2, float seconds,
                       std::uint32_t seed) {
    std::vector<float> s(Samples(seconds));
    BandPass a(f1, 5), b(f2, 6);
    Noise n(seed);
    float phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i) / seconds;
        float f = startHz + (endHz - startHz) * t + 6 * std::sin(kTau * 5 * TimeOf(i));
        // The pitch changes with each sample, so the phase is summed in small steps; multiplying
        // the current pitch by the time would make it jump. Wrapping it to 0..1 keeps the float
        // precise and gives the saw wave directly.
        phase += f / kRate;
        phase -= std::floor(phase);
        float saw = 2 * phase - 1 + 0.15f * n.Next();
        // Full level is reached after 5% of the length, and halfway through about 0.35 is left. t
        // stays below 1, so pow never gets a negative base.
        float env = std::min(1.0f, t * 20) * std::pow(1 - t, 1.5f);
        s[i] = (a(saw) + 0.7f * b(saw)) * env;
    }
    Normalize(s, 0.8f);
    return s;
}

// A monster growl: a low rough buzz with a slow tremble.
std::vector<float> Growl(float baseHz, float seconds, std::uint32_t seed) {
    std::vector<float> s(Samples(seconds));
    Noise n(seed);
    LowPass lp(700);
    BandPass formant(baseHz * 4, 3);
    float phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float f = baseHz * (1 + 0.08f * std::sin(kTau * 3.3f * t)) + 8 * n.Next();
        phase += f / kRate;
        phase -= std::floor(phase);
        float rough = (2 * phase - 1) * (0.7f + 0.3f * std::sin(kTau * 23 * t)) + 0.4f * n.Next();
        float u = t / seconds;
        // Rises over the first eighth and falls over the last fifth: for a growl of 1.2 s that is
        // 0.15 s and 0.24 s.
        float env = std::min(1.0f, u * 8) * std::min(1.0f, (1 - u) * 5);
        s[i] = (lp(rough) + 0.5f * formant(rough)) * env;
    }
    Normalize(s, 0.85f);
    return s;
}

std::vector<float> Footstep(std::string_view surface) {
    std::vector<float> s(Samples(0.25f), 0);
    Noise n(41 + static_cast<std::uint32_t>(surface.size()));
    if (surface == "snow") {
        // A soft crunch: sparse grains, muffled twice over.
        LowPass lp1(700), lp2(700);
        for (std::size_t i = 0; i < Samples(0.18f); ++i) {
            float t = TimeOf(i);
            // Draws spread over -1 to 1, so about 15% of them pass 0.7. Those take a second draw
            // as their value and the rest are 0, which makes separate grains instead of a steady
            // hiss.
            float grain = n.Next() > 0.7f ? n.Next() : 0.0f;
            s[i] = lp2(lp1(grain)) * std::sin(Mathf::PI * t / 0.18f);
        }
    } else if (surface == "wood") {
        BandPass knock(420, 4);
        for (std::size_t i = 0; i < s.size(); ++i) {
            float t = TimeOf(i);
            s[i] = (0.8f * std::sin(kTau * 140 * t) + knock(n.Next())) * std::exp(-t / 0.04f);
        }
    } else if (surface == "metal") {
        for (std::size_t i = 0; i < s.size(); ++i) {
            float t = TimeOf(i);
            s[i] = (std::sin(kTau * 730 * t) + 0.7f * std::sin(kTau * 1130 * t) +
                    0.5f * std::sin(kTau * 1870 * t)) *
                       std::exp(-t / 0.07f) +
                   0.3f * n.Next() * std::exp(-t / 0.01f);
        }
    } else {  // concrete and anything else hard
        BandPass scuff(1600, 1.5f);
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = scuff(n.Next()) * 2 * std::exp(-TimeOf(i) / 0.03f);
    }
    Normalize(s, 0.6f);
    return s;
}

// Loops repeat every `seconds`; the last few milliseconds fade into the first ones so
// the seam does not click.
std::vector<float> Loop(float seconds, const std::function<float(float, Noise&)>& f,
                        std::uint32_t seed) {
    // Renders 20 ms more than the loop lasts. Sample 0 of the result is raw[n], the natural
    // successor of the last sample raw[n - 1], and over the fade the mix returns to the ordinary
    // start. `f` is called in rising time order and also sees times slightly past `seconds`.
    std::size_t n = Samples(seconds), fade = Samples(0.02f);
    Noise noise(seed);
    std::vector<float> raw(n + fade);
    for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = f(TimeOf(i), noise);
    std::vector<float> s(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i < fade; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(fade);
        s[i] = raw[n + i] * (1 - k) + raw[i] * k;
    }
    Normalize(s, 0.7f);
    return s;
}

// The menu's theme, 16 s round: A minor, F, C and G, four seconds a chord, as soft pads of
// two slightly detuned voices over the chord's root an octave down, with a bell line
// ringing one chord tone every second. Chords hand over in a half-second cross-fade.
std::vector<float> MenuTheme() {
    constexpr float kChord = 4, kBlend = 0.5f;
    static constexpr std::array<std::array<float, 4>, 4> kChords = {{
        {110.00f, 220.00f, 261.63f, 329.63f},  // A minor: A2 under A3 C4 E4
        {87.31f, 174.61f, 220.00f, 261.63f},   // F: F2 under F3 A3 C4
        {65.41f, 196.00f, 261.63f, 329.63f},   // C: C2 under G3 C4 E4
        {98.00f, 196.00f, 246.94f, 293.66f},   // G: G2 under G3 B3 D4
    }};
    static constexpr std::array<std::size_t, 4> kBells = {3, 2, 1, 2};  // chord tone of each second
    auto pad = [](const std::array<float, 4>& chord, float t) {
        float v = 0.5f * std::sin(kTau * chord[0] * t);
        for (std::size_t n = 1; n < chord.size(); ++n)
            for (float detune : {0.997f, 1.003f}) {
                // Detuning by 0.3% each way turns 220 Hz into 219.34 and 220.66 Hz, and the pair
                // swells about 1.3 times a second.
                float ph = kTau * chord[n] * detune * t;
                v += 0.22f * (std::sin(ph) + 0.25f * std::sin(3 * ph));
            }
        return v;
    };
    LowPass soft(900);
    // The lambda refers to `pad` on this function's stack, which holds because Loop has finished
    // calling it before the return. `soft` is copied in, and `mutable` lets that copy keep its
    // filter state between samples.
    return Loop(
        kChord * static_cast<float>(kChords.size()),
        [&, soft](float t, Noise&) mutable {
            const float round = kChord * static_cast<float>(kChords.size());
            float at = std::fmod(t, round);
            auto k = static_cast<std::size_t>(at / kChord);
            float into = at - static_cast<float>(k) * kChord;
            // 0 for the first 3.5 s of a chord, then rising to 1 at 4 s; at 3.75 s both chords
            // weigh half. Both pads take the running t, not the time within the chord, so the
            // incoming chord keeps its phase when k steps on. After G the index wraps to A minor.
            float next = std::clamp((into - (kChord - kBlend)) / kBlend, 0.0f, 1.0f);
            next = next * next * (3 - 2 * next);
            float v = (1 - next) * pad(kChords[k], t) + next * pad(kChords[(k + 1) % 4], t);
            v = soft(v) * (0.85f + 0.15f * std::sin(kTau * t / round));
            float since = std::fmod(at, 1.0f);
            // `into` is below 4, so its whole part is the second within the chord: A minor opens
            // on tone 3 doubled, 659.26 Hz. The pitch changes only as `since` returns to 0, where
            // the 2.5 ms ramp below holds the bell silent.
            float bellHz = 2 * kChords[k][kBells[static_cast<std::size_t>(into)]];
            float bell =
                (std::sin(kTau * bellHz * t) + 0.3f * std::sin(kTau * 2.76f * bellHz * t)) *
                std::exp(-since / 0.35f) * std::min(1.0f, since * 400);
            return v + 0.35f * bell;
        },
        91);
}

// The forest at night, 12 s round: wind through the pines in slow gusts (noise through a
// low and a high band), a trunk creaking twice and a far owl.
std::vector<float> ForestAmbience() {
    constexpr float kRound = 12;
    BandPass low(320, 0.7f), high(1100, 1.4f);
    BandPass creak(260, 8);
    return Loop(
        kRound,
        [low, high, creak](float t, Noise& n) mutable {
            float at = std::fmod(t, kRound);
            // The gusts have periods of 12 s and 4 s and the whistle 6 s. All divide the round, so
            // the wind is equally strong on both sides of the seam. gust stays between 0.1 and 1.
            float gust = 0.55f + 0.3f * std::sin(kTau * t / kRound) +
                         0.15f * std::sin(kTau * 3 * t / kRound + 1.3f);
            float whistle = 0.5f + 0.5f * std::sin(kTau * 2 * t / kRound + 0.4f);
            float wind = gust * (low(n.Next()) + 0.35f * whistle * high(n.Next()));
            // A trunk creaks: a slow buzz rising in pitch for half a second.
            float creaking = 0;
            for (float start : {3.1f, 8.4f}) {
                float u = at - start;
                if (u > 0 && u < 0.5f) {
                    // A phase of (180 + 80u) * u runs at 180 + 160u Hz, so the creak climbs from
                    // 180 to 260 Hz, into the centre of its band-pass.
                    float saw = std::fmod((180 + 80 * u) * u, 1.0f) * 2 - 1;
                    creaking += creak(saw) * std::sin(Mathf::PI * u / 0.5f);
                }
            }
            // Two hoots of a far owl.
            float owl = 0;
            for (float start : {6.0f, 6.45f}) {
                float u = at - start;
                if (u > 0 && u < 0.3f)
                    owl += std::sin(kTau * (380 - 30 * u) * u) * std::sin(Mathf::PI * u / 0.3f);
            }
            return wind + 0.6f * creaking + 0.12f * owl;
        },
        92);
}

}  // namespace

std::string_view ShotSoundName(int weaponKind) {
    switch (weaponKind) {
        case 0:
            return "shot_pistol";
        case 1:
            return "shot_pair";
        case 2:
            return "shot_auto";
        default:
            return "shot_shotgun";
    }
}

std::string FootstepSoundName(std::string_view surface) { return "step_" + std::string(surface); }

std::vector<SynthSound> SynthesizeGameSounds() {
    std::vector<SynthSound> out;
    // k = 3 takes the default branch in both ShotSoundName and Shot, so each name stays with its
    // samples.
    for (int k = 0; k < 4; ++k) out.push_back({std::string(ShotSoundName(k)), false, Shot(k)});
    out.push_back({"shell_case", false, ShellCase()});
    out.push_back({"reload", false, Reload()});
    out.push_back({"switch", false, Switch()});
    out.push_back({"coin", false, Coin()});
    out.push_back({"book", false, Book()});
    out.push_back({"pain_1", false, Cry(320, 190, 700, 1200, 0.45f, 51)});
    out.push_back({"pain_2", false, Cry(260, 150, 600, 1000, 0.55f, 52)});
    out.push_back({"pain_3", false, Cry(380, 240, 800, 1300, 0.35f, 53)});
    out.push_back({"growl_1", false, Growl(70, 1.2f, 61)});
    out.push_back({"growl_2", false, Growl(55, 1.5f, 62)});
    out.push_back({"growl_3", false, Growl(90, 0.9f, 63)});
    for (const char* surface : {"snow", "wood", "concrete", "metal"})
        out.push_back({FootstepSoundName(surface), false, Footstep(surface)});
    out.push_back({"heartbeat", true,
                   Loop(
                       1.0f,
                       [](float t, Noise&) {
                           // Silent for negative u, so the second, weaker thud waits until 0.28 s.
                           auto beat = [](float u) {
                               return u < 0 ? 0.0f : std::sin(kTau * 55 * u) * std::exp(-u / 0.06f);
                           };
                           return beat(t) + 0.7f * beat(t - 0.28f);
                       },
                       71)});
    out.push_back({"generator_hum", true,
                   Loop(
                       2.0f,
                       [](float t, Noise& n) {
                           // 50, 100 and 150 Hz complete 100, 200 and 300 cycles in the 2 s, so
                           // the tones meet themselves in phase at the seam.
                           return std::sin(kTau * 50 * t) + 0.5f * std::sin(kTau * 100 * t) +
                                  0.25f * std::sin(kTau * 150 * t) + 0.05f * n.Next();
                       },
                       72)});
    out.push_back({"warning", true,
                   Loop(
                       1.0f,
                       [](float t, Noise&) {
                           // Sounds for the first quarter of a second in each half. The 5 ms ramps
                           // at both ends keep the square tone from clicking on and off.
                           float u = std::fmod(t, 0.5f);
                           float tone = std::sin(kTau * 880 * t) > 0 ? 1.0f : -1.0f;
                           return u < 0.25f ? tone * std::min(1.0f, u * 200) *
                                                  std::min(1.0f, (0.25f - u) * 200) * 0.6f
                                            : 0.0f;
                       },
                       73)});
    out.push_back({"rotor", true,
                   Loop(
                       1.0f,
                       [lp = LowPass(300)](float t, Noise& n) mutable {
                           // `blade` counts passes, not seconds: a decay of 0.08 of a pass lasting
                           // 0.2 s is 16 ms.
                           float blade = std::fmod(t * 5, 1.0f);  // five blade passes a second
                           return lp(n.Next()) * 3 * std::exp(-blade / 0.08f) +
                                  0.3f * std::sin(kTau * 20 * t);
                       },
                       74)});
    out.push_back({"menu_theme", true, MenuTheme()});
    out.push_back({"forest_ambience", true, ForestAmbience()});
    return out;
}

AudioClipPtr ToClip(const SynthSound& sound) {
    auto clip = std::make_shared<AudioClip>(sound.name);
    clip->sampleRate = kSynthRate;
    clip->channels = 1;
    clip->samples = sound.samples;
    // duration() is asked last, once the rate, channel count and samples are in place.
    clip->length = clip->duration();
    return clip;
}

}  // namespace drav::content
