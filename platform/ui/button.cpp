/*
 * Raises onClick for a pointer click, dropping the click while interactable is false.
 */
#include "platform/ui/button.h"

namespace drav {

void Button::OnPointerClick(const PointerEventData&) {
    if (interactable) onClick.Invoke();
}

}  // namespace drav
