#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace drav {

/// An on/off switch flipped by a tap. Its check mark graphic is drawn only while on.
class Toggle : public Selectable {
  public:
    /// Called with the new state whenever it changes (by tap or SetIsOn).
    UiEvent<bool> onValueChanged;
    /// The check mark; enabled while on.
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    /// Changes the state and calls onValueChanged if it changed.
    void SetIsOn(bool on);
    /// Changes the state without calling anyone.
    void SetIsOnWithoutNotify(bool on);

    void Awake() override { UpdateGraphic(); }
    void OnPointerClick(const PointerEventData&) override;

  private:
    void UpdateGraphic();
    bool isOn_ = false;
};

}  // namespace drav
