#pragma once

#include "platform/scene/component.h"

namespace drav {

/// The start-up scene's only behaviour: once 3 s have passed it loads the scene of the
/// main menu and the level (build index 1), asking for the load once.
class Scene_One : public Component {
  public:
    float timer = 0;  ///< Seconds since creation; 10 once the load was asked for.

    /// Counts the time; in the first frame past 3 s asks for build index 1.
    void Update() override;
};

}  // namespace drav
