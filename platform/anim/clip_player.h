#pragma once

#include "platform/anim/animation_clip.h"
#include "platform/anim/play_history.h"
#include "platform/anim/pose_binding.h"
#include "platform/scene/component.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace drav {

/// How one named clip of a clip player plays.
struct ClipDef {
    float length = 0;   ///< seconds at speed 1; 0 = open-ended: plays until stopped
    bool loop = false;  ///< a non-looping clip with a length stops at its end
};

/// One entry of a clip player's history: a clip that started.
struct PlayedClip {
    std::string clip;
    float gameTime = 0;  ///< Time::time() when it started
    bool operator==(const PlayedClip&) const = default;
};

/// Plays named clips on one object (pistol slides, doors, the helicopter), one at a time.
///
/// Playing the clip that is already playing leaves it running without rewinding; a clip
/// that has ended plays again from its start. Clips not declared with AddClip play
/// open-ended. The clock runs in game time times `speed`.
///
/// A clip with motion poses the nodes under the object every frame it plays; a clip that
/// ends leaves its last pose (an opened door stays open). Its events go to the
/// listeners as the clock passes them. A clip made from its start pose (a flight away
/// from wherever the object is) takes that pose when it is played. Asking for a clip the
/// player lacks logs once.
class ClipPlayer : public Component {
  public:
    /// Declares a clip; replaces an earlier declaration.
    void AddClip(std::string name, ClipDef def = {});
    /// Declares a clip that plays the keyframed `motion` (its length, looping and events).
    void AddMotion(std::string name, ClipPtr motion);
    /// Called with the event's name when an event of the playing clip passes.
    void AddEventListener(std::function<void(const std::string&)> listener);

    /// Multiplies the clock; 0 freezes the clip.
    float speed = 1;
    /// Posed every frame whatever its distance from the view: a clip that carries the
    /// whole object through the world would jump if posed every few frames.
    bool poseEveryFrame = false;
    bool HasClip(std::string_view name) const;
    /// The keyframed motion of a clip; null when it has none or is not declared.
    const AnimationClip* MotionOf(std::string_view name) const;

    /// Name of the default clip, played by Play() and, with playAutomatically, on enable.
    std::string clip;
    /// Plays the default clip each time the component becomes enabled on an active object.
    bool playAutomatically = false;

    /// Plays the default clip; false when there is none.
    bool Play();
    /// Plays `name`, stopping any other clip; true when it plays.
    bool Play(std::string_view name);
    /// Sets the playing clip back to its start.
    void Rewind();
    /// Stops whatever plays.
    void Stop();

    /// The clip playing; empty when none.
    const std::string& currentClip() const { return current_; }
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const { return !current_.empty(); }
    /// Seconds the current clip has played.
    float clipTime() const { return time_; }

    const PlayHistory<PlayedClip>& history() const { return history_; }
    void ClearHistory() { history_.Clear(); }

    void OnEnable() override;
    void LateUpdate() override;

  private:
    struct Entry {
        ClipDef def;
        ClipPtr motion;
    };
    void Pose(const ClipPtr& motion, float seconds);

    std::map<std::string, Entry, std::less<>> clips_;
    std::vector<std::function<void(const std::string&)>> listeners_;
    PoseBinding binding_;
    PoseBinding startBinding_{PoseBinding::Base::NodeFrame};  // the clip playing, if from its start
    std::string current_;
    float time_ = 0;
    int startedFrame_ = -1;
    PlayHistory<PlayedClip> history_;
};

}  // namespace drav
