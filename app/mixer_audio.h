#pragma once

#include "platform/audio/audio_system.h"

#include <array>
#include <atomic>
#include <string>

namespace drav::app {

/// Audio sources' voices played by SDL2_mixer: each voice is a mixer channel, clips are
/// converted once to the device's format and kept on the clip.
class MixerAudio final : public AudioBackend {
  public:
    static constexpr int kChannels = 32;

    MixerAudio() = default;
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    /// Opens the sound device; false (with the reason logged) when there is none, and the
    /// game then runs silent.
    bool Open();
    bool isOpen() const { return open_; }

    VoiceId Start(AudioClip& clip, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void PauseAll(bool paused) override;

  private:
    int ChannelOf(VoiceId voice) const;
    static void OnChannelFinished(int channel);

    bool open_ = false;
    int rate_ = 44100;
    int deviceChannels_ = 2;
    VoiceId next_ = 1;
    // The voice each mixer channel plays; cleared from the mixer's thread when it ends.
    static std::array<std::atomic<VoiceId>, kChannels> playing_;
};

}  // namespace drav::app
