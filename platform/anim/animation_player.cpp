#include "platform/anim/animation_player.h"

#include "platform/anim/animation_system.h"
#include "platform/scene/engine.h"

#include <cmath>

namespace drav {

void AnimationPlayer::AddState(std::string name, AnimationStateDef def) {
    states_[std::move(name)].def = std::move(def);
}

bool AnimationPlayer::HasState(std::string_view name) const { return Find(name) != nullptr; }

void AnimationPlayer::AddEvent(std::string state, float seconds, std::string name) {
    states_[std::move(state)].events.push_back({seconds, std::move(name)});
}

void AnimationPlayer::AddEventListener(std::function<void(const std::string&)> listener) {
    listeners_.push_back(std::move(listener));
}

const AnimationPlayer::State* AnimationPlayer::Find(std::string_view name) const {
    auto it = states_.find(name);
    return it == states_.end() ? nullptr : &it->second;
}

float AnimationPlayer::LengthOf(std::string_view name) const {
    const State* s = Find(name);
    return s ? s->def.length : 0;
}

void AnimationPlayer::Play(std::string_view state) {
    if (state == current_ && !finished()) return;
    Start(state, 0, 0);
}

void AnimationPlayer::Play(std::string_view state, float normalizedTime) {
    Start(state, normalizedTime * LengthOf(state), 0);
}

void AnimationPlayer::CrossFade(std::string_view state, float fadeSeconds) {
    if (state == current_ && !finished()) return;
    Start(state, 0, fadeSeconds > 0 ? fadeSeconds : 0);
}

void AnimationPlayer::Stop() {
    current_.clear();
    previous_.clear();
    time_ = 0;
    fade_ = 0;
}

void AnimationPlayer::Start(std::string_view state, float seconds, float fade) {
    if (fade > 0 && !current_.empty()) {
        previous_ = current_;
        previousTime_ = time_;
    } else {
        previous_.clear();
    }
    current_ = std::string(state);
    time_ = seconds;
    fade_ = previous_.empty() ? 0 : fade;
    fadeElapsed_ = 0;
    startedFrame_ = Engine::HasCurrent() ? Time::frameCount() : -1;
    history_.Add({current_, fade, Engine::HasCurrent() ? Time::time() : 0});
}

bool AnimationPlayer::finished() const {
    if (current_.empty()) return false;
    const State* s = Find(current_);
    return s && !s->def.loop && s->def.length > 0 && time_ >= s->def.length;
}

bool AnimationPlayer::IsPlaying(std::string_view state) const {
    return !current_.empty() && current_ == state && !finished();
}

bool AnimationPlayer::isPlaying() const { return !current_.empty() && !finished(); }

float AnimationPlayer::normalizedTime() const {
    float len = LengthOf(current_);
    return len > 0 ? time_ / len : 0;
}

float AnimationPlayer::fadeWeight() const {
    if (previous_.empty() || fade_ <= 0) return 1;
    float w = fadeElapsed_ / fade_;
    return w >= 1 ? 1 : w;
}

void AnimationPlayer::OnEnable() {
    if (current_.empty() && !defaultState.empty()) Play(defaultState);
}

void AnimationPlayer::FireEvents(float from, float to) {
    const State* s = Find(current_);
    if (!s || s->events.empty() || listeners_.empty()) return;
    float len = s->def.length;
    bool wraps = s->def.loop && len > 0;
    std::string state = current_;
    for (const Event& e : s->events) {
        // Fires at every pass of `e.seconds` in (from, to], counting loops; an event at
        // the start fires when the state's clock first moves.
        bool fire = false;
        if (wraps) {
            float k = std::floor((from - e.seconds) / len) + 1;  // first pass after `from`
            float at = e.seconds + k * len;
            fire = at <= to || (from == 0 && e.seconds == 0);
        } else {
            fire = (e.seconds > from && e.seconds <= to) || (from == 0 && e.seconds == 0 && to > 0);
        }
        if (!fire) continue;
        auto copy = listeners_;
        for (auto& l : copy) l(e.name);
        if (current_ != state) return;  // a listener switched the state
    }
}

void AnimationPlayer::LateUpdate() {
    if (!current_.empty() && startedFrame_ != Time::frameCount()) {
        float dt = Time::deltaTime() * speed;
        if (dt > 0) {
            bool wasFinished = finished();
            float from = time_;
            time_ += dt;
            if (!previous_.empty()) {
                previousTime_ += dt;
                fadeElapsed_ += dt;
                if (fadeElapsed_ >= fade_) previous_.clear();
            }
            if (!wasFinished) FireEvents(from, time_);
            const State* s = Find(current_);
            if (!wasFinished && s && finished() && !s->def.next.empty()) Play(s->def.next);
        }
    }
    if (auto* sys = Engine::Current().FindService<AnimationSystem>(); sys && sys->driver)
        sys->driver->Pose(*this);
}

}  // namespace drav
