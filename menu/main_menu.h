#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

namespace drav {

class Text;

/// The controller of the menu panels; here its like button and the like counter label.
class MainMenu : public Component {
  public:
    Ref<Text> insta;  ///< Like counter of the web service, shown as the service answers it.

    /// Bound to the menu's like button: starts AddLike.
    void Insta();
    /// Counts one like at the web service; the answer becomes insta's text as received.
    Routine AddLike();
};

}  // namespace drav
