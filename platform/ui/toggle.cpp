/*
 * Flips a stored state on a click and shows its check mark to match.
 */
#include "platform/ui/toggle.h"

namespace drav {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    // Stored first, so listeners see the new state.
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    UpdateGraphic();
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (interactable) SetIsOn(!isOn_);
}

}  // namespace drav
