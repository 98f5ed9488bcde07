#include "platform/anim/clip_player.h"

#include "platform/anim/animation_system.h"
#include "platform/scene/engine.h"

namespace drav {

void ClipPlayer::AddClip(std::string name, ClipDef def) { clips_[std::move(name)] = def; }

bool ClipPlayer::HasClip(std::string_view name) const { return clips_.find(name) != clips_.end(); }

bool ClipPlayer::Play() { return !clip.empty() && Play(clip); }

bool ClipPlayer::Play(std::string_view name) {
    if (name.empty()) return false;
    if (name == current_) return true;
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
        time_ += Time::deltaTime();
        auto it = clips_.find(current_);
        if (it != clips_.end() && it->second.length > 0 && time_ >= it->second.length) {
            if (it->second.loop) {
                while (time_ >= it->second.length) time_ -= it->second.length;
            } else {
                current_.clear();
                time_ = 0;
            }
        }
    }
    if (auto* sys = Engine::Current().FindService<AnimationSystem>(); sys && sys->driver)
        sys->driver->Pose(*this);
}

}  // namespace drav
