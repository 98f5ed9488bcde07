#pragma once

#include "platform/scene/component.h"

namespace drav {

/// One of the four generators the player restores. The level hub clears its progress
/// when the generator countdown runs out.
class generate : public Component {
  public:
    float status = 0;       ///< Repair progress in percent, 0 to 100 and beyond.
    bool complite = false;  ///< The generator is restored.
};

}  // namespace drav
