/*
 * Runs one named clip at a time: Play sets the name and clock, and LateUpdate advances the clock,
 * fires the events it passed, writes the pose and then wraps or ends the clip. That order matters,
 * because events and pose need the clock before it is wrapped or cleared. A name with no
 * declaration still becomes current and runs on the clock alone. Stopping or ending a clip leaves
 * the nodes where the last pose put them.
 */
#include "platform/anim/clip_player.h"

#include "platform/anim/animation_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace drav {

void ClipPlayer::AddClip(std::string name, ClipDef def) {
    clips_[std::move(name)] = {def, nullptr};
}

void ClipPlayer::AddMotion(std::string name, ClipPtr motion) {
    ClipDef def;
    if (motion) def = {motion->length, motion->loop};
    // The length and loop flag were read first because this moves the motion away; a null motion
    // leaves an open-ended clip.
    clips_[std::move(name)] = {def, std::move(motion)};
}

void ClipPlayer::AddEventListener(std::function<void(const std::string&)> listener) {
    listeners_.push_back(std::move(listener));
}

bool ClipPlayer::HasClip(std::string_view name) const { return clips_.find(name) != clips_.end(); }

const AnimationClip* ClipPlayer::MotionOf(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.motion.get();
}

bool ClipPlayer::Play() { return !clip.empty() && Play(clip); }

bool ClipPlayer::Play(std::string_view name) {
    if (name.empty()) return false;
    if (name == current_) return true;
    if (!HasClip(name)) AnimationSystem::ReportMissing("clip", gameObject().name, name);
    auto it = clips_.find(name);
    if (it != clips_.end() && it->second.motion && it->second.motion->fromStartPose) {
        // A fresh binding forgets the pose captured by an earlier play, and binding the slots now
        // records where the nodes stand before this clip moves them.
        startBinding_ = PoseBinding(PoseBinding::Base::NodeFrame);
        startBinding_.SlotsOf(gameObject(), it->second.motion);  // the pose it starts from
    }
    current_ = std::string(name);
    time_ = 0;
    startedFrame_ = Engine::HasCurrent() ? Time::frameCount() : -1;
    history_.Add({current_, Engine::HasCurrent() ? Time::time() : 0});
    return true;
}

void ClipPlayer::Rewind() { time_ = 0; }

void ClipPlayer::Stop() {
    current_.clear();
    time_ = 0;
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    return !current_.empty() && current_ == name;
}

void ClipPlayer::OnEnable() {
    if (playAutomatically) Play();
}

void ClipPlayer::LateUpdate() {
    if (!current_.empty() && startedFrame_ != Time::frameCount()) {
        float dt = Time::deltaTime() * speed;
        auto it = clips_.find(current_);
        const Entry* entry = it == clips_.end() ? nullptr : &it->second;
        if (dt > 0) {
            float from = time_;
            time_ += dt;
            if (entry && entry->motion && !listeners_.empty()) {
                std::string playing = current_;
                for (const ClipEvent& e : entry->motion->events) {
                    // The clock is not wrapped yet, so a 2 s loop going from 1.9 by 0.2 is tested
                    // as 1.9 to 2.1.
                    if (!PassesEvent(e.time, from, time_, entry->def.length, entry->def.loop))
                        continue;
                    // Iterating a copy lets a listener add another listener without invalidating
                    // the loop.
                    auto copy = listeners_;
                    for (auto& l : copy) l(e.name);
                    if (current_ != playing) break;  // a listener played another clip
                }
                // The clock now belongs to whatever the listener started, or to nothing after a
                // Stop, so the old clip must neither pose nor end it.
                if (current_ != playing) entry = nullptr;
            }
        }
        if (entry && entry->motion && dt > 0) Pose(entry->motion, time_);
        const ClipDef* def = entry ? &entry->def : nullptr;
        if (def && def->length > 0 && time_ >= def->length) {
            // One long frame can span several loops: at length 0.5, a clock of 1.3 drops to 0.8,
            // then 0.3.
            if (def->loop) {
                while (time_ >= def->length) time_ -= def->length;
            } else {
                current_.clear();
                time_ = 0;
            }
        }
    } else if (!current_.empty()) {
        // In the frame a clip starts, its pose is written without advancing the clock.
        auto it = clips_.find(current_);
        if (it != clips_.end() && it->second.motion) Pose(it->second.motion, time_);
    }
    // The driver comes last, and is called even when no clip plays.
    if (auto* sys = Engine::Current().FindService<AnimationSystem>(); sys && sys->driver)
        sys->driver->Pose(*this);
}

void ClipPlayer::Pose(const ClipPtr& motion, float seconds) {
    AnimationSystem& sys = AnimationSystem::Current();
    bool blend = true;
    if (!poseEveryFrame && !sys.ShouldPose(transform(), static_cast<int>(id().index), blend))
        return;
    ++sys.posesWritten;
    PoseBinding& binding = motion->fromStartPose ? startBinding_ : binding_;
    const std::vector<int>& slots = binding.SlotsOf(gameObject(), motion);
    binding.BeginPose();
    float t = motion->LocalTime(seconds);
    // Slot i belongs to track i; a negative slot marks a track whose node was not found.
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i] >= 0) binding.SetTo(slots[i], motion->Sample(i, t));
    binding.Apply(1);
}

}  // namespace drav
