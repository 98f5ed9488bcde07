/*
 * Plays a monster's footsteps on a fixed timer and holds PlayRandomStep, the clip picker that
 * shagi's routine also uses.
 */
#include "monsters/shagi_monster.h"

#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/math/random_source.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"

#include <cstddef>

namespace drav {
namespace {

constexpr float kStepEvery = 0.5f;

}  // namespace

void PlayRandomStep(const Ref<AudioSource>& source, const std::vector<AudioClipPtr>& clips) {
    if (clips.empty()) {
        Log::WarnOnce("footsteps-empty", "footsteps: a ground has no step clips");
        return;
    }
    int n = static_cast<int>(clips.size());
    auto index = static_cast<std::size_t>(Engine::Current().random().Range(0, n));
    // A negative draw cast to size_t becomes huge, so this one test catches both ends of the
    // range.
    if (index >= clips.size()) return;  // only a scripted draw can fall outside
    source.Call(&AudioSource::PlayOneShot, clips[index], 1.0f);
}

void shagi_monster::Start() { Player = gameObject().scene().Find("Player"); }

void shagi_monster::Update() {
    timer += Time::deltaTime();
    if (!(timer > kStepEvery)) return;
    // Time past the half second is dropped: a timer at 0.52 s also restarts from 0.
    timer = 0;
    PlayRandomStep(fonMusic, metal ? Metal : Snow);
}

}  // namespace drav
