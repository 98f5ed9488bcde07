#pragma once

#include "platform/scene/component.h"

namespace drav {

/// The label of a kill-count lock: "Need to kill <Kill> / <kill> monsters".
class Menu_All_Kill : public Component {
  public:
    int kill = 0;  ///< Kills needed.

    /// When first shown: writes the label from text entries 38 and 39 of "Language".
    void Start() override;
};

}  // namespace drav
