#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

#include <vector>

namespace drav {

class AudioSource;

/// A monster's footsteps: every half second, whether it moves or not, a step on metal or
/// on snow; the zone volumes tell it which when its head passes into them.
class shagi_monster : public Component {
  public:
    Ref<AudioSource> fonMusic;        ///< Plays the steps.
    std::vector<AudioClipPtr> Metal;  ///< Steps on metal.
    std::vector<AudioClipPtr> Snow;   ///< Steps on snow.
    bool metal = false;               ///< The monster walks on metal.
    float timer = 0;                  ///< Seconds since the last step.
    Ref<GameObject> Player;           ///< "Player", found at creation; not read otherwise.

    /// Creation: finds "Player".
    void Start() override;
    /// Past 0.5 s since the last step: a random step of the ground.
    void Update() override;
};

/// Plays a random clip of `clips` once on `source`; an empty list plays (and draws) nothing.
void PlayRandomStep(const Ref<AudioSource>& source, const std::vector<AudioClipPtr>& clips);

}  // namespace drav
