#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

#include <vector>

namespace drav {

class AudioSource;
class CharacterController;

/// The player's footsteps on the "Player" object: while the player walks on the ground
/// faster than 1 m/s, one step of the ground under it every `Speed` seconds. The ground
/// flags are set by the zone volumes (metal, snow) and the bridge volumes (wood).
class shagi : public Component {
  public:
    Ref<CharacterController> controller;  ///< The player's character controller.
    std::vector<AudioClipPtr> Shagi;      ///< Default ground.
    std::vector<AudioClipPtr> MostWater;  ///< The wooden bridge.
    std::vector<AudioClipPtr> Metal;      ///< Metal ground.
    std::vector<AudioClipPtr> Snow;       ///< Snow.
    float Speed = 0.5f;                   ///< Pause between two steps, seconds.
    Ref<AudioSource> fonMusic;            ///< Plays the steps.
    bool derevo = false;                  ///< On the wooden bridge.
    bool metal = false;                   ///< On metal ground.
    bool snow = false;                    ///< On snow.

    /// Starts the step routine, which runs for as long as the component does.
    void Start() override;

  private:
    /// Each pass: a step and `Speed` seconds' wait while walking, else one frame's wait.
    Routine Steps();
    /// The clips of the ground under the player: bridge, then metal, then snow, else default.
    const std::vector<AudioClipPtr>& Ground() const;
};

}  // namespace drav
