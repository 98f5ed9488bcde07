#pragma once

#include "platform/anim/play_history.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/scene/component.h"

#include <string>
#include <vector>

namespace drav {

/// One entry of an audio source's history: a sound that started.
struct PlayedSound {
    std::string clip;
    float volume = 1;      ///< the volume it started with
    bool oneShot = false;  ///< started by PlayOneShot
    float gameTime = 0;    ///< Time::time() when it started
    bool operator==(const PlayedSound&) const = default;
};

/// Plays sounds on an object: one main clip (music, footsteps, loops) and any number of
/// overlapping one-shots (shots, hits). A disabled source or one on a hidden object plays
/// nothing, and disabling it stops its sounds. Sounds keep time in real time, so they go
/// on while the game is paused.
class AudioSource : public Component {
  public:
    /// The main clip, played by Play().
    AudioClipPtr clip;
    /// 0..1; changing it changes the main clip's loudness at once.
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    /// Plays the main clip each time the source becomes enabled on an active object.
    bool playOnAwake = true;
    /// Silences without stopping.
    bool mute = false;

    /// Starts the main clip from its start (restarting it if it plays).
    void Play();
    /// Plays `oneShotClip` once at `volumeScale` × volume, overlapping whatever plays.
    void PlayOneShot(const AudioClipPtr& oneShotClip, float volumeScale = 1);
    /// Stops the main clip and every one-shot.
    void Stop();

    /// True while the main clip plays.
    bool isPlaying() const;
    /// One-shots still sounding.
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }
    /// Seconds the main clip has played.
    float time() const { return mainTime_; }

    const PlayHistory<PlayedSound>& history() const { return history_; }
    void ClearHistory() { history_.Clear(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    struct Voice {
        VoiceId id = 0;
        float elapsed = 0;
        float length = 0;
        bool loop = false;
        float volumeScale = 1;
    };
    float EffectiveVolume(float scale) const;
    Voice StartVoice(AudioClip& c, float scale, bool looped, bool oneShot);
    void StopVoice(Voice& v);
    bool Ended(const Voice& v) const;

    bool mainPlaying_ = false;
    Voice main_;
    float mainTime_ = 0;
    float appliedVolume_ = -1;
    std::vector<Voice> oneShots_;
    PlayHistory<PlayedSound> history_;
};

}  // namespace drav
