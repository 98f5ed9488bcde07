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

class AnimationSystem;

/// How one named state of an animation player plays.
struct AnimationStateDef {
    float length = 0;  ///< seconds at speed 1; 0 = open-ended: plays until another state
    bool loop = true;  ///< a non-looping state with a length finishes at its end
    /// A state entered by itself when this one finishes (the state machine's exit);
    /// empty: the finished state stays current.
    std::string next;
};

/// One entry of an animation player's history: a state that started.
struct PlayedState {
    std::string state;
    float fade = 0;      ///< cross-fade seconds; 0 for a plain Play
    float gameTime = 0;  ///< Time::time() when it started
    bool operator==(const PlayedState&) const = default;
};

/// Plays named states (the player's hands, monsters, squad mates, menu frames).
///
/// Asking for the state that is already playing does nothing: a state requested every
/// frame keeps playing instead of restarting. Asking for a finished non-looping state
/// starts it again. States not declared with AddState play open-ended. The clock runs
/// in game time times `speed`, from the frame after the one the state started in.
///
/// A state with a clip poses the nodes under the player's object every frame after its
/// clock advanced (see AnimationClip for how keys map onto nodes); during a cross-fade
/// the pose blends from the old state's to the new one's. The clip's events join the
/// state's own. Asking for a state the player lacks logs once and plays it open-ended.
class AnimationPlayer : public Component {
  public:
    /// Declares a state (its length, looping and exit); replaces an earlier declaration.
    void AddState(std::string name, AnimationStateDef def = {});
    /// Declares a state that plays the keyframed `clip` (its length, looping and events),
    /// entering `next` when a clip that does not loop ends.
    void AddMotion(std::string name, ClipPtr clip, std::string next = {});
    bool HasState(std::string_view name) const;
    /// The keyframed motion of a state; null when it has none or is not declared.
    const AnimationClip* MotionOf(std::string_view name) const;
    /// Adds a named event at `seconds` into `state`; it fires once each time the state's
    /// clock passes that point (each loop for a looping state).
    void AddEvent(std::string state, float seconds, std::string name);
    /// Called with the event's name when an event fires, in the order listeners were added.
    void AddEventListener(std::function<void(const std::string&)> listener);

    /// Plays `state` from its start unless it is the state already playing.
    void Play(std::string_view state);
    /// Plays `state` from `normalizedTime` (0 = its start), restarting it if current.
    void Play(std::string_view state, float normalizedTime);
    /// Blends into `state` over `fadeSeconds`; nothing if it is the state already playing.
    void CrossFade(std::string_view state, float fadeSeconds);
    /// Leaves the current state; nothing plays afterwards.
    void Stop();

    /// The current state; empty when nothing plays.
    const std::string& currentState() const { return current_; }
    /// True while `state` is current and has not finished.
    bool IsPlaying(std::string_view state) const;
    /// True while some state is current and has not finished.
    bool isPlaying() const;
    /// True when the current state is non-looping and has reached its end.
    bool finished() const;
    /// Seconds the current state has played (times `speed`).
    float stateTime() const { return time_; }
    /// stateTime / length (passes 1 on later loops); 0 for open-ended states.
    float normalizedTime() const;

    /// The state being faded out, and the weight of the current one (1 once a fade ends).
    const std::string& previousState() const { return previous_; }
    float previousStateTime() const { return previousTime_; }
    float fadeWeight() const;

    /// Multiplies the clock; 0 freezes the pose.
    float speed = 1;
    /// Seconds of blend a plain Play gives when another state was playing (a short
    /// blend at each change of state); 0 (the default) switches at once.
    float blendOnPlay = 0;
    /// Played when the component is first enabled if nothing plays yet; empty = none.
    std::string defaultState;

    const PlayHistory<PlayedState>& history() const { return history_; }
    /// Forgets the history (tests use it after setting a scene up).
    void ClearHistory() { history_.Clear(); }

    void OnEnable() override;
    void LateUpdate() override;

  private:
    struct Event {
        float seconds;
        std::string name;
    };
    struct State {
        AnimationStateDef def;
        std::vector<Event> events;
        ClipPtr clip;
    };
    void Start(std::string_view state, float seconds, float fade);
    const State* Find(std::string_view name) const;
    // Looks the current and the faded-out state up again (after a declaration changed).
    void Resolve();
    AnimationSystem& System();
    float LengthOf(std::string_view name) const;
    void FireEvents(float from, float to);
    void Pose();

    std::map<std::string, State, std::less<>> states_;
    std::vector<std::function<void(const std::string&)>> listeners_;
    std::string current_;
    std::string previous_;
    // The declarations of the two, looked up by name once when they start; null when the
    // state is not declared. The map's entries never move.
    const State* currentDef_ = nullptr;
    const State* previousDef_ = nullptr;
    AnimationSystem* system_ = nullptr;  // of the engine the player lives in
    float time_ = 0;
    float previousTime_ = 0;
    float fade_ = 0;
    float fadeElapsed_ = 0;
    int startedFrame_ = -1;
    bool posed_ = false;  // the nodes show the current clocks
    PoseBinding binding_;
    PlayHistory<PlayedState> history_;
};

}  // namespace drav
