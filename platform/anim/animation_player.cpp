/*
 * Plays named states on an object's nodes, with an optional fade from the state before. Play and
 * CrossFade lead to Start, which sets the current and previous state and their clocks; LateUpdate
 * then advances the clocks, fires events, follows the next state and poses the nodes. currentDef_
 * and previousDef_ point into states_, so a change to the states or to the two names must refresh
 * them. posed_ means that the written pose is still up to date; clearing it asks for a new one.
 */
#include "platform/anim/animation_player.h"

#include "platform/anim/animation_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

#include <cmath>

namespace drav {

void AnimationPlayer::AddState(std::string name, AnimationStateDef def) {
    State& s = states_[std::move(name)];
    // Only the definition and the clip are replaced; events already added under this name stay.
    s.def = std::move(def);
    s.clip = nullptr;
    Resolve();
}

void AnimationPlayer::AddMotion(std::string name, ClipPtr clip, std::string next) {
    State& s = states_[std::move(name)];
    s.def = {};
    s.def.next = std::move(next);
    s.clip = std::move(clip);
    // Without a clip the state keeps the default length and loop flag and moves nothing.
    if (!s.clip) return Resolve();
    s.def.length = s.clip->length;
    s.def.loop = s.clip->loop;
    for (const ClipEvent& e : s.clip->events) s.events.push_back({e.time, e.name});
    Resolve();
}

bool AnimationPlayer::HasState(std::string_view name) const { return Find(name) != nullptr; }

const AnimationClip* AnimationPlayer::MotionOf(std::string_view name) const {
    const State* s = Find(name);
    return s ? s->clip.get() : nullptr;
}

void AnimationPlayer::AddEvent(std::string state, float seconds, std::string name) {
    // An unknown name creates the state, so events may be added before AddState or AddMotion
    // defines it.
    states_[std::move(state)].events.push_back({seconds, std::move(name)});
    Resolve();
}

void AnimationPlayer::Resolve() {
    // A state that was started before it was added has a null definition until this lookup finds
    // it.
    currentDef_ = current_.empty() ? nullptr : Find(current_);
    previousDef_ = previous_.empty() ? nullptr : Find(previous_);
}

AnimationSystem& AnimationPlayer::System() {
    if (!system_) system_ = &AnimationSystem::Current();
    return *system_;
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
    // A state that is still running is left alone, so callers may ask for it every frame; a
    // finished one starts again.
    if (state == current_ && !finished()) return;
    Start(state, 0, 0);
}

void AnimationPlayer::Play(std::string_view state, float normalizedTime) {
    // Restarts the state even while it runs. For a length of 2 s, 0.5 starts it at 1 s; an unknown
    // state has length 0 and starts at 0.
    Start(state, normalizedTime * LengthOf(state), 0);
}

void AnimationPlayer::CrossFade(std::string_view state, float fadeSeconds) {
    if (state == current_ && !finished()) return;
    Start(state, 0, fadeSeconds > 0 ? fadeSeconds : 0);
}

void AnimationPlayer::Stop() {
    // Lets Pose run again without a clip for the nodes already bound.
    posed_ = false;
    current_.clear();
    previous_.clear();
    currentDef_ = previousDef_ = nullptr;
    time_ = 0;
    fade_ = 0;
}

void AnimationPlayer::Start(std::string_view state, float seconds, float fade) {
    // Records the fade as asked for, before blendOnPlay can replace it.
    history_.Add({std::string(state), fade, Engine::HasCurrent() ? Time::time() : 0});
    const State* def = Find(state);
    // An unknown state is reported but still becomes the current one, with a null definition.
    if (!def) AnimationSystem::ReportMissing("animation state", gameObject().name, state);
    if (fade <= 0 && blendOnPlay > 0) fade = blendOnPlay;
    if (fade > 0 && !current_.empty()) {
        // Only one earlier state is kept: a switch in the middle of a fade drops the one that was
        // fading out and fades from the one that was current.
        previous_ = current_;
        previousDef_ = currentDef_;
        previousTime_ = time_;
    } else {
        previous_.clear();
        previousDef_ = nullptr;
    }
    current_.assign(state);
    currentDef_ = def;
    time_ = seconds;
    fade_ = previous_.empty() ? 0 : fade;
    fadeElapsed_ = 0;
    // LateUpdate leaves the clock alone in this frame, so the first pose shows the start time
    // itself.
    startedFrame_ = Engine::HasCurrent() ? Time::frameCount() : -1;
    posed_ = false;
}

bool AnimationPlayer::finished() const {
    const State* s = currentDef_;
    // A looping state or one of length 0 never finishes, so its `next` is not followed.
    return s && !s->def.loop && s->def.length > 0 && time_ >= s->def.length;
}

bool AnimationPlayer::IsPlaying(std::string_view state) const {
    return !current_.empty() && current_ == state && !finished();
}

bool AnimationPlayer::isPlaying() const { return !current_.empty() && !finished(); }

float AnimationPlayer::normalizedTime() const {
    float len = currentDef_ ? currentDef_->def.length : 0;
    // time_ is not wrapped or held: a looping state of 2 s gives 1.5 after 3 s.
    return len > 0 ? time_ / len : 0;
}

float AnimationPlayer::fadeWeight() const {
    if (previous_.empty() || fade_ <= 0) return 1;
    // The share of the current state: 0.1 s into a fade of 0.4 s it is 0.25.
    float w = fadeElapsed_ / fade_;
    return w >= 1 ? 1 : w;
}

void AnimationPlayer::OnEnable() {
    // A player enabled again with a state still current goes on with that state.
    if (current_.empty() && !defaultState.empty()) Play(defaultState);
}

void AnimationPlayer::FireEvents(float from, float to) {
    const State* s = currentDef_;
    if (!s || s->events.empty() || listeners_.empty()) return;
    float len = s->def.length;
    bool wraps = s->def.loop && len > 0;
    // Copied, because a listener may start another state and so change current_.
    std::string state = current_;
    for (const Event& e : s->events) {
        if (!PassesEvent(e.seconds, from, to, len, wraps)) continue;
        // A listener may add listeners, which could move the vector's elements during the walk, so
        // a copy is walked.
        auto copy = listeners_;
        for (auto& l : copy) l(e.name);
        if (current_ != state) return;  // a listener switched the state
    }
}

void AnimationPlayer::LateUpdate() {
    if (!current_.empty() && startedFrame_ != Time::frameCount()) {
        float dt = Time::deltaTime() * speed;
        if (dt > 0) {
            // Taken before the clock moves, so the end events and the switch to `next` belong to
            // the step that reaches the end and do not repeat in later ones.
            bool wasFinished = finished();
            float from = time_;
            time_ += dt;
            posed_ = false;
            if (!previous_.empty()) {
                // The outgoing state keeps moving while it fades.
                previousTime_ += dt;
                fadeElapsed_ += dt;
                if (fadeElapsed_ >= fade_) {
                    previous_.clear();
                    previousDef_ = nullptr;
                }
            }
            if (!wasFinished) FireEvents(from, time_);
            // Read after FireEvents, since a listener may have switched the state.
            const State* s = currentDef_;
            if (!wasFinished && s && finished() && !s->def.next.empty()) Play(s->def.next);
        }
    }
    Pose();
    // Called after Pose, also in frames in which Pose wrote nothing.
    if (AnimationDriver* driver = System().driver) driver->Pose(*this);
}

void AnimationPlayer::Pose() {
    if (posed_) return;
    const State* cur = currentDef_;
    const State* prev = previousDef_;
    const ClipPtr* curClip = cur && cur->clip ? &cur->clip : nullptr;
    const ClipPtr* prevClip = prev && prev->clip ? &prev->clip : nullptr;
    // With nodes bound by an earlier clip the work goes on even without a clip now, as after Stop.
    if (!curClip && !prevClip && binding_.nodeCount() == 0) return;  // nothing keyframed
    AnimationSystem& sys = System();
    bool blend = true;
    // When the system declines, posed_ stays false and the next LateUpdate asks again.
    if (!sys.ShouldPose(transform(), static_cast<int>(id().index), blend)) return;
    posed_ = true;
    ++sys.posesWritten;
    GameObject& owner = gameObject();
    binding_.BeginPose();
    // Without blending the weight is 1, so the previous clip is not sampled below.
    float w = blend ? fadeWeight() : 1.0f;
    auto sample = [&](const ClipPtr& clip, float seconds, bool into) {
        const std::vector<int>& slots = binding_.SlotsOf(owner, clip);
        float t = clip->LocalTime(seconds);
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // Slot i belongs to track i; a negative one marks a track to skip.
            if (slots[i] < 0) continue;
            if (into)
                binding_.SetTo(slots[i], clip->Sample(i, t));
            else
                binding_.SetFrom(slots[i], clip->Sample(i, t));
        }
    };
    if (prevClip && w < 1) sample(*prevClip, previousTime_, false);
    if (curClip) sample(*curClip, time_, true);
    binding_.Apply(w);
}

}  // namespace drav
