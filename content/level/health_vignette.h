#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace drav {
class LevelHub;
class Image;
}  // namespace drav

namespace drav::content::level {

/// Red creeping in from the edges of the view as the player's health falls, whether the
/// weapon is raised or lowered, throbbing when little is left; clear at full health.
class HealthVignette final : public Component {
  public:
    Ref<LevelHub> hub;
    Ref<Image> picture;

    void LateUpdate() override;

  private:
    float clock_ = 0;
};

}  // namespace drav::content::level
