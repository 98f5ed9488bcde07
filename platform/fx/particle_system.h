#pragma once

#include "platform/anim/play_history.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace drav {

/// The picture each particle of an effect shows; the renderer makes them in code.
enum class ParticleLook { Soft, Blood, Dust, Flash, Snowflake, Spark };

/// One entry of a particle system's history.
struct PlayedEffect {
    float gameTime = 0;  ///< Time::time() when it started
    int burst = 0;       ///< particles emitted at once (Emit, or the start burst)
    bool operator==(const PlayedEffect&) const = default;
};

/// An effect of small particles (blood, muzzle flash, snow, sparks). Headless it keeps
/// time and counts what it emitted; the renderer draws the particles from these fields.
/// Time is game time: a paused game freezes effects.
class ParticleSystem : public Component {
  public:
    float duration = 1;       ///< seconds of emission per play
    bool loop = false;        ///< emits again after each duration, until stopped
    bool playOnAwake = true;  ///< plays each time it becomes enabled on an active object
    float startLifetime = 1;  ///< seconds each particle lives
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::white();
    float gravityModifier = 0;
    float rateOverTime = 10;  ///< particles per second while emitting
    int burstCount = 0;       ///< particles emitted at once when a play starts
    int maxParticles = 1000;
    ParticleLook look = ParticleLook::Soft;
    /// Adds light to what is behind (flashes, sparks) instead of covering it.
    bool additive = false;
    /// A particle's size at the end of its life, as a share of its start size (dust
    /// spreads, blood drops shrink).
    float sizeOverLife = 1;

    /// Starts emitting from the beginning of the duration (nothing if already playing).
    void Play();
    /// Stops emitting; particles already out live their lifetime.
    void Stop();
    /// Stops and removes every particle at once.
    void Clear();
    /// Emits `count` particles now, playing or not.
    void Emit(int count);

    /// True while emitting or while emitted particles are still alive.
    bool isPlaying() const { return emitting_ || aliveFor_ > 0; }
    bool isEmitting() const { return emitting_; }
    /// Seconds into the current play.
    float time() const { return time_; }
    /// Particles emitted since the component was created.
    long emittedCount() const { return emitted_; }

    const PlayHistory<PlayedEffect>& history() const { return history_; }
    void ClearHistory() { history_.Clear(); }

    void OnEnable() override;
    void Update() override;

  private:
    void AddParticles(int n);

    bool emitting_ = false;
    float time_ = 0;
    float aliveFor_ = 0;
    float emitClock_ = 0;   // seconds of emission in this play
    long playEmitted_ = 0;  // particles emitted over time in this play
    long emitted_ = 0;
    PlayHistory<PlayedEffect> history_;
};

}  // namespace drav
