/*
 * Keeps an effect's clock and particle counts without simulating single particles. Play starts a
 * play and emits its burst, Update adds the particles due by the elapsed emission time, and
 * AddParticles totals both and restarts the countdown behind isPlaying.
 */
#include "platform/fx/particle_system.h"

#include "platform/scene/engine.h"

#include <cmath>

namespace drav {

void ParticleSystem::Play() {
    if (emitting_) return;
    emitting_ = true;
    time_ = 0;
    emitClock_ = 0;
    playEmitted_ = 0;
    AddParticles(burstCount);
    history_.Add({Time::time(), burstCount});
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Clear() {
    emitting_ = false;
    aliveFor_ = 0;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    AddParticles(count);
    history_.Add({Time::time(), count});
}

void ParticleSystem::AddParticles(int n) {
    if (n <= 0) return;
    emitted_ += n;
    aliveFor_ = startLifetime;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    float dt = Time::deltaTime();
    if (dt <= 0) return;
    // Ages before emitting, so particles added in this frame keep their full lifetime.
    if (aliveFor_ > 0) aliveFor_ = aliveFor_ > dt ? aliveFor_ - dt : 0;
    if (!emitting_) return;
    float end = duration > 0 ? duration : 0;
    time_ += dt;
    emitClock_ = loop ? emitClock_ + dt : (time_ < end ? time_ : end);
    // Counted from the start of the play, so frame lengths do not add rounding up.
    auto target = static_cast<long>(std::floor(rateOverTime * emitClock_ + 1e-3f));
    // At a rate of 10, a clock of 0.25 s gives a target of 2; with 1 already counted, 1 is added.
    AddParticles(static_cast<int>(target - playEmitted_));
    playEmitted_ = target;
    if (loop && end > 0) {
        while (time_ >= end) time_ -= end;
    } else if (time_ >= end) {
        emitting_ = false;
    }
}

}  // namespace drav
