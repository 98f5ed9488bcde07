#pragma once

#include "platform/scene/engine.h"

namespace drav {

class AnimationPlayer;
class ClipPlayer;

/// Poses the objects under a player from its current state or clips. The app's renderer
/// implements it with keyframed transforms of child objects; headless there is none.
class AnimationDriver {
  public:
    virtual ~AnimationDriver() = default;
    /// Called in LateUpdate of every frame the player runs, after its clock advanced.
    virtual void Pose(AnimationPlayer& player) = 0;
    /// Called in LateUpdate of every frame the clip player runs, after its clock advanced.
    virtual void Pose(ClipPlayer& player) = 0;
};

/// Engine service holding the animation driver, if any.
class AnimationSystem final : public EngineService {
  public:
    explicit AnimationSystem(Engine&) {}
    /// The driver the players call; null (the default) poses nothing.
    AnimationDriver* driver = nullptr;
};

}  // namespace drav
