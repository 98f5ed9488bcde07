#pragma once

#include "platform/scene/component.h"

namespace drav {

/// Makes a severed head piece jump up and then fall hard: one upward push on its first
/// frame, then a downward push every frame from 0.5 s to 3 s.
class HitHeadParticle : public Component {
  public:
    float timer = 0;  ///< Seconds since the piece appeared.

    /// The upward push (0, 10, 0).
    void Start() override;
    /// Counts the time and pushes down (0, -1, 0) while 0.5 < timer < 3.
    void Update() override;

  private:
    void Push(float up);
};

}  // namespace drav
