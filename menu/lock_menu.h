#pragma once

#include "platform/scene/component.h"

namespace drav {

/// A lock over a difficulty button: removed once the campaign progress opens it.
class LockMenu : public Component {
  public:
    int level = 0;  ///< The difficulty it locks: 1 or 2.

    /// When the difficulty page first shows: removes the lock if "Complite" opens it.
    void Start() override;
};

}  // namespace drav
