#pragma once

#include "platform/scene/engine.h"

namespace drav {

/// The request to end the application, raised by the menu's exit button. The app's frame
/// loop ends once it is set; headless runs simply see the flag.
class ApplicationQuit final : public EngineService {
  public:
    explicit ApplicationQuit(Engine&) {}
    bool requested = false;  ///< Set by the exit button; never cleared.
};

}  // namespace drav
