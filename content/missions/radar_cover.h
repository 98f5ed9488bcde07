#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <vector>

namespace drav {
class GameObject;
}

namespace drav::content {

/// Keeps the radar's own view off the screen while a panel that covers the whole game is
/// up (the pause panel, the death panel, the end screen): the view is a camera drawn over
/// the player's, so without this it would stay bright on top of the panel's dimming.
class RadarCover final : public Component {
  public:
    std::vector<Ref<GameObject>> panels;  ///< any of them shown hides the view

    void LateUpdate() override;
};

}  // namespace drav::content
