#pragma once

#include "platform/math/vector3.h"
#include "platform/scene/engine.h"

#include <string_view>

namespace drav {

class AnimationPlayer;
class ClipPlayer;
class Transform;

/// Poses the objects under a player from its current state or clips, on top of the
/// players' own keyframed clips (the app may add one; headless there is none).
class AnimationDriver {
  public:
    virtual ~AnimationDriver() = default;
    /// Called in LateUpdate of every frame the player runs, after its clock advanced.
    virtual void Pose(AnimationPlayer& player) = 0;
    /// Called in LateUpdate of every frame the clip player runs, after its clock advanced.
    virtual void Pose(ClipPlayer& player) = 0;
};

/// How much posing a player costs at its distance from the view: near ones are posed
/// every frame and blend their cross-fades, farther ones every few frames from the
/// current state alone. The clocks and events run every frame whatever the distance.
struct AnimationLod {
    float nearDistance = 1e9f;  ///< metres: closer than this, every frame with cross-fades
    float farDistance = 1e9f;   ///< metres: beyond this, every `farInterval` frames
    int midInterval = 1;        ///< frames between poses between the two distances
    int farInterval = 1;
    /// The level of detail of a graphics quality level (0 fastest … 5 fantastic).
    static AnimationLod ForQuality(int level);
};

/// Engine service shared by the animation and clip players: the optional driver, the
/// level of detail for this frame, and the count of poses written (for the benchmarks).
class AnimationSystem final : public EngineService {
  public:
    explicit AnimationSystem(Engine&) {}
    /// The driver the players call; null (the default) adds nothing.
    AnimationDriver* driver = nullptr;
    /// When false, every player is posed every frame with its cross-fade (the default
    /// headless, where there is no camera); the app switches distance levels on.
    bool useDistanceLod = false;

    /// Whether a player at `where` is posed this frame, and may blend its fade. Reads the
    /// main camera and the quality level once per frame.
    bool ShouldPose(const Transform& where, int phase, bool& blend);
    /// Poses written since the start (both kinds of player).
    long posesWritten = 0;

    /// The service of the running engine, created on first use.
    static AnimationSystem& Current();
    /// Logs once per object name and state that `owner` was asked to play a state or
    /// clip it does not have.
    static void ReportMissing(std::string_view what, std::string_view owner, std::string_view name);

  private:
    int frame_ = -1;
    bool hasViewer_ = false;
    Vector3 viewer_;
    AnimationLod lod_;
};

}  // namespace drav
