/*
 * Plays one main voice, which Play restarts, plus any number of overlapping one-shots. Each voice
 * keeps its own elapsed time, so sounds of known length end on schedule even with no audio
 * backend. Update ages the voices in unscaled time, so slowing the game clock does not stretch
 * them, then drops those that ended and passes volume changes on to the main voice.
 */
#include "platform/audio/audio_source.h"

#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

#include <algorithm>

namespace drav {

namespace {
// Null without an audio service or a backend, so callers check it before use.
AudioBackend* Backend() {
    auto* sys = Engine::Current().FindService<AudioSystem>();
    return sys ? sys->backend : nullptr;
}
float ListenerVolume() {
    auto* sys = Engine::Current().FindService<AudioSystem>();
    return sys ? sys->listenerVolume : 1;
}
float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
}  // namespace

float AudioSource::EffectiveVolume(float scale) const {
    // The source volume is clamped before scaling: at listener volume 1, volume 3 with scale 0.5
    // gives 0.5, not 1.
    return mute ? 0 : Clamp01(Clamp01(volume) * scale * ListenerVolume());
}

AudioSource::Voice AudioSource::StartVoice(AudioClip& c, float scale, bool looped, bool oneShot) {
    Voice v;
    v.length = c.duration();
    v.loop = looped;
    v.volumeScale = scale;
    if (AudioBackend* b = Backend()) v.id = b->Start(c, {EffectiveVolume(scale), pitch, looped});
    // History is written with or without a backend, and its volume leaves out mute and the
    // listener volume.
    history_.Add({c.name, Clamp01(volume) * scale, oneShot, Time::time()});
    return v;
}

void AudioSource::StopVoice(Voice& v) {
    if (v.id != 0)
        if (AudioBackend* b = Backend()) b->Stop(v.id);
    // Clearing the id keeps a second call from stopping the same backend voice again.
    v.id = 0;
}

// The known length is tested first, then the backend is asked. With neither to go by, a voice
// lasts until stopped.
bool AudioSource::Ended(const Voice& v) const {
    if (!v.loop && v.length > 0 && v.elapsed >= v.length) return true;
    if (v.id != 0)
        if (AudioBackend* b = Backend()) return !b->IsPlaying(v.id);
    return false;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::WarnOnce("audio-disabled:" + gameObject().name,
                      "cannot play a disabled audio source on " + gameObject().name);
        return;
    }
    if (!clip) return;
    if (mainPlaying_) StopVoice(main_);
    main_ = StartVoice(*clip, 1, loop, false);
    mainPlaying_ = true;
    mainTime_ = 0;
    // Matches the volume the voice just started with, so Update contacts the backend only after a
    // change.
    appliedVolume_ = EffectiveVolume(1);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShotClip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::WarnOnce("audio-disabled:" + gameObject().name,
                      "cannot play a disabled audio source on " + gameObject().name);
        return;
    }
    if (!oneShotClip) return;
    oneShots_.push_back(StartVoice(*oneShotClip, volumeScale, false, true));
}

void AudioSource::Stop() {
    if (mainPlaying_) StopVoice(main_);
    mainPlaying_ = false;
    mainTime_ = 0;
    for (Voice& v : oneShots_) StopVoice(v);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const { return mainPlaying_; }

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

// Silences one-shots as well as the main voice; both play calls refuse a disabled source.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    float dt = Time::unscaledDeltaTime();
    if (mainPlaying_) {
        main_.elapsed += dt;
        mainTime_ = main_.elapsed;
        // Wrapping keeps the remainder: at length 2, an elapsed 4.5 becomes 0.5.
        if (main_.loop && main_.length > 0)
            while (main_.elapsed >= main_.length) main_.elapsed -= main_.length;
        if (Ended(main_)) {
            StopVoice(main_);
            mainPlaying_ = false;
        } else if (float vol = EffectiveVolume(1); vol != appliedVolume_) {
            if (main_.id != 0)
                if (AudioBackend* b = Backend()) b->SetVolume(main_.id, vol);
            appliedVolume_ = vol;
        }
    }
    for (Voice& v : oneShots_) v.elapsed += dt;
    std::erase_if(oneShots_, [this](Voice& v) {
        if (!Ended(v)) return false;
        // The backend voice is stopped before its entry goes, because the entry holds its id.
        StopVoice(v);
        return true;
    });
}

}  // namespace drav
