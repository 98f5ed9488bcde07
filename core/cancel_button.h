#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

class UIControl;

/// The HUD's cancel button: it cancels whatever holds the player. Held by a monster, it
/// fights back (`Cancel_monster`); in a generator repair it stops the repair, keeping
/// its progress, gives the controls back (`Cancel`) and offers the repair again on the
/// take button. Its caption says which of the two it does.
class CancelButton : public Component {
  public:
    Ref<UIControl> hub;  ///< The level hub.

    /// The button's handler.
    void Press();
    /// Keeps the caption in step with what a press would do.
    void Update() override;
};

}  // namespace drav
