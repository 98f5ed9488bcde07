#pragma once

#include "platform/scene/component.h"

namespace drav {

/// A kill-count lock of the menu: removed once "Kill" reaches its count.
class DeleteLock : public Component {
  public:
    int kill = 0;  ///< Kills needed.

    /// When first shown: removes the lock if "Kill" is at least `kill`.
    void Start() override;
};

}  // namespace drav
