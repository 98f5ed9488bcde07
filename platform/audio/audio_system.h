#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/scene/engine.h"

#include <cstdint>

namespace drav {

/// A playing sound inside the backend; 0 is no voice.
using VoiceId = std::uint32_t;

/// How a voice starts.
struct VoiceParams {
    float volume = 1;  ///< 0..1
    float pitch = 1;
    bool loop = false;
};

/// The device side of audio. The app implements it over SDL2_mixer; without one (headless)
/// sources only keep time and record what they played.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    /// Starts `clip`; 0 when it cannot play (no samples, no free channel).
    virtual VoiceId Start(AudioClip& clip, const VoiceParams& params) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    /// False once the voice has ended by itself or was stopped.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// Pauses or resumes every voice (the app pauses when it loses focus).
    virtual void PauseAll(bool paused) = 0;
};

/// Engine service holding the audio backend and the global listener volume.
class AudioSystem final : public EngineService {
  public:
    explicit AudioSystem(Engine&) {}
    /// The device, or null for headless play.
    AudioBackend* backend = nullptr;
    /// Scales every source's volume (0..1).
    float listenerVolume = 1;
};

}  // namespace drav
