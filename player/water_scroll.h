#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <string>

namespace drav {

class MeshRenderer;

/// Scrolls two textures of a water surface along x with the game clock.
class WaterScroll : public Component {
  public:
    float scrollSpeed1 = 0;
    float scrollSpeed2 = 0;
    Ref<MeshRenderer> WaterRenderer;  ///< The surface's renderer; its own when unset.
    std::string name1;                ///< Material property of the first texture.
    std::string name2;                ///< Material property of the second texture.

    void Start() override;
    void Update() override;
};

}  // namespace drav
