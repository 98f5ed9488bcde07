/*
 * Plays clips through SDL_mixer, giving each started sound a voice id that is tied to its mixer
 * channel. Start converts a clip to the device's format on first use and caches the result on the
 * clip. The shared channel table then lets later calls find a voice by id, and the mixer's finish
 * callback clears the entry when a sound ends. Open must succeed first; without it Start returns 0
 * and the game stays silent.
 */
#include "app/mixer_audio.h"

#include "platform/log/log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace drav::app {

// Voice id per channel, 0 when free. Static because the mixer's callback is a plain function with
// no user pointer, and atomic because it can run on the audio thread.
std::array<std::atomic<VoiceId>, MixerAudio::kChannels> MixerAudio::playing_{};

namespace {

// The converted clip: a mixer chunk over samples it owns.
struct ChunkData {
    std::vector<std::int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
    // The body runs before pcm is destroyed, so the chunk is gone before the samples it points to.
    ~ChunkData() {
        if (chunk) Mix_FreeChunk(chunk);  // frees the header only: the samples are ours
    }
};

}  // namespace

MixerAudio::~MixerAudio() {
    if (!open_) return;
    // Unhooked first, so halting the channels below does not call back.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("sound: no audio device (") + SDL_GetError() +
                   "); the game runs on silent");
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Error(std::string("sound: no audio device (") + Mix_GetError() +
                   "); the game runs on silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Uint16 format = 0;
    // The device may open with another rate or channel count than requested; conversion in Start
    // uses these actual values.
    Mix_QuerySpec(&rate_, &format, &deviceChannels_);
    Mix_AllocateChannels(kChannels);
    for (auto& p : playing_) p = 0;
    Mix_ChannelFinished(&MixerAudio::OnChannelFinished);
    open_ = true;
    Log::Info(
        "sound: " + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") +
        " at " + std::to_string(rate_) + " Hz");
    return true;
}

void MixerAudio::OnChannelFinished(int channel) {
    if (channel >= 0 && channel < kChannels) playing_[static_cast<std::size_t>(channel)] = 0;
}

VoiceId MixerAudio::Start(AudioClip& clip, const VoiceParams& params) {
    if (!open_ || clip.samples.empty() || clip.sampleRate <= 0 || clip.channels <= 0) return 0;
    auto* data = static_cast<ChunkData*>(clip.backendData.get());
    if (!data) {
        // Resample (linear) to the device rate, spread or fold to its channel count.
        auto made = std::make_shared<ChunkData>();
        const std::size_t frames = clip.samples.size() / static_cast<std::size_t>(clip.channels);
        // Source frames per output frame. A 22050 Hz clip on a 44100 Hz device gives 0.5, so 1000
        // frames become 2000, and output frame 3 reads position 1.5, halfway between frames 1 and
        // 2.
        const double step = static_cast<double>(clip.sampleRate) / rate_;
        const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / step);
        made->pcm.resize(outFrames * static_cast<std::size_t>(deviceChannels_));
        for (std::size_t f = 0; f < outFrames; ++f) {
            double src = static_cast<double>(f) * step;
            auto i0 = static_cast<std::size_t>(src);
            // The last source frame has no successor, so it blends with itself.
            std::size_t i1 = std::min(i0 + 1, frames - 1);
            auto t = static_cast<float>(src - static_cast<double>(i0));
            for (int c = 0; c < deviceChannels_; ++c) {
                // A mono clip feeds its one channel to each output; source channels beyond the
                // device's count are not read.
                int sc = std::min(c, clip.channels - 1);
                float a = clip.samples[i0 * static_cast<std::size_t>(clip.channels) +
                                       static_cast<std::size_t>(sc)];
                float b = clip.samples[i1 * static_cast<std::size_t>(clip.channels) +
                                       static_cast<std::size_t>(sc)];
                float v = std::clamp(a + (b - a) * t, -1.0f, 1.0f);
                made->pcm[f * static_cast<std::size_t>(deviceChannels_) +
                          static_cast<std::size_t>(c)] =
                    static_cast<std::int16_t>(std::lround(v * 32767));
            }
        }
        made->chunk =
            Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(made->pcm.data()),
                              static_cast<Uint32>(made->pcm.size() * sizeof(std::int16_t)));
        if (!made->chunk) return 0;
        data = made.get();
        // The clip now shares ownership, which keeps data valid after made goes out of scope and
        // lets later starts skip the conversion.
        clip.backendData = made;
    }
    int channel = Mix_PlayChannel(-1, data->chunk, params.loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        Log::WarnOnce("sound-channels", "sound: every mixer channel is busy; a sound was dropped");
        return 0;
    }
    // Set on each start, since a reused channel keeps its previous volume; 0.5 becomes 64 of 128.
    Mix_Volume(channel, static_cast<int>(
                            std::lround(std::clamp(params.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    VoiceId id = next_++;
    // 0 means no voice, so the counter skips it on wrapping.
    if (next_ == 0) next_ = 1;
    playing_[static_cast<std::size_t>(channel)] = id;
    return id;
}

// An ended voice is no longer in the table, so Stop and SetVolume ignore stale ids even after
// their channel is reused.
int MixerAudio::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    for (int c = 0; c < kChannels; ++c)
        if (playing_[static_cast<std::size_t>(c)] == voice) return c;
    return -1;
}

void MixerAudio::Stop(VoiceId voice) {
    int c = ChannelOf(voice);
    if (c >= 0) {
        Mix_HaltChannel(c);
        playing_[static_cast<std::size_t>(c)] = 0;
    }
}

void MixerAudio::SetVolume(VoiceId voice, float volume) {
    int c = ChannelOf(voice);
    if (c >= 0)
        Mix_Volume(c,
                   static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool MixerAudio::IsPlaying(VoiceId voice) const { return ChannelOf(voice) >= 0; }

// Pausing leaves the channel table alone, so paused voices still count as playing and keep their
// channels.
void MixerAudio::PauseAll(bool paused) {
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace drav::app
