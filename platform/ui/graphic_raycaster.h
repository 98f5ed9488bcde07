#pragma once

#include "platform/scene/component.h"

namespace drav {

/// The hit-testing switch of the canvas on the same object: while it is enabled, touches
/// reach that canvas's widgets.
class GraphicRaycaster : public Component {};

}  // namespace drav
