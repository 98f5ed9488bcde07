#pragma once

#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_types.h"

#include <optional>

namespace drav {

class Canvas;
class RectTransform;

/// A widget that draws something in its RectTransform (a picture, a text) and can catch
/// touches. The component's enabled switch stops both drawing and catching.
class Graphic : public Component {
  public:
    Color color = Color::white();
    /// Whether touches landing on it are caught (and then go to it or its parents).
    bool raycastTarget = true;

    /// The RectTransform on the same object; null if it has none.
    RectTransform* rectTransform() const;
    /// The topmost canvas above it.
    Canvas* canvas() const;
    /// Whether it is drawn now: enabled, active, and every canvas above it enabled.
    bool isDrawn() const;
    /// The screen rectangle it is clipped to by the RectMasks above it, if any.
    std::optional<Rect> clipRect() const;
    /// Whether a screen point lies on it and inside every RectMask above it.
    bool Contains(Vector2 screen) const;
};

}  // namespace drav
