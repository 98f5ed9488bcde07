/*
 * Picks a control's tint, with the disabled state outranking a press.
 */
#include "platform/ui/selectable.h"

namespace drav {

Color Selectable::tintColor() const {
    if (!interactable) return colors.disabledColor;
    return isPressed() ? colors.pressedColor : colors.normalColor;
}

}  // namespace drav
