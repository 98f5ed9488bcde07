#pragma once

#include "platform/scene/component.h"

namespace drav {

/// Clips the widgets under it to its RectTransform: outside it they are neither drawn
/// nor touchable (a scroll view's viewport).
class RectMask : public Component {};

}  // namespace drav
