#pragma once

#include "combat/monster_behaviour.h"
#include "platform/audio/audio_source.h"
#include "platform/kit/scene_kit.h"
#include "platform/log/log.h"
#include "platform/math/random_source.h"
#include "platform/scene/engine.h"

#include <cstddef>
#include <string_view>

namespace drav {

/// What the level's monster and the online monster do alike, on their own copy and
/// without a word to other peers: the pain of each hit zone, the pain's clock and the
/// growls. `Self` is the behaviour, with the monsters' field names, and it lets this base
/// set its agent's speed (`SetAgentSpeed`).
template <class Self>
class MonsterSteps : public MonsterBehaviour {
  public:
    /// Head hit: 4 s of "N_pain_04", halted.
    void ShotHead() override { Pain(4, "N_pain_04"); }
    /// Leg hit: 2 s of "N_pain_03", halted.
    void ShotNoga() override { Pain(2, "N_pain_03"); }
    /// Left-arm hit: 1 s of "N_pain_02", halted.
    void ShotRuka1() override { Pain(1, "N_pain_02"); }
    /// Right-arm hit: 1 s of "N_pain_01", halted.
    void ShotRuka2() override { Pain(1, "N_pain_01"); }

  protected:
    /// The pain's clock for this frame: at its end the monster walks again, slowly at
    /// first, with a walk still to be chosen.
    void PainClock(float dt) {
        Self& m = self();
        if (!m.Shot) return;
        m.shot_time += dt;
        if (m.shot_time < m.shot_time_now) return;
        m.Shot = false;
        m.shot_time = 0;
        m.anim_walk = false;
        m.SetAgentSpeed(kSpeedAfterPain);
    }

    /// Growls now and then: one of the first six clips, then a new delay of 15 to 59 s.
    void Growl(float dt) {
        Self& m = self();
        m.timer_sound += dt;
        if (m.timer_sound <= m.random_timer_sound) return;
        m.timer_sound = 0;
        RandomSource& random = Engine::Current().random();
        std::size_t index = static_cast<std::size_t>(random.Range(0, kGrowlChoices));
        if (index < m.Sounds.size())
            m.SourceAudio.Call(&AudioSource::PlayOneShot, m.Sounds[index], 1.0f);
        else
            Log::WarnOnce("monster-growls", "monster: fewer than six growls in Sounds");
        m.random_timer_sound = static_cast<float>(random.Range(15, 60));
    }

  private:
    static constexpr float kSpeedAfterPain = 1;
    static constexpr int kGrowlChoices = 6;  // growls are drawn from the first six clips

    Self& self() { return static_cast<Self&>(*this); }

    /// Pain of `seconds` with the pain state `state`; a hit during pain only replaces the
    /// duration, its time so far stays.
    void Pain(float seconds, std::string_view state) {
        Self& m = self();
        m.Shot = true;
        m.shot_time_now = seconds;
        kit::PlayState(m.MonsterM, state);
        m.SetAgentSpeed(0);
    }
};

}  // namespace drav
