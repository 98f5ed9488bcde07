#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace drav {

/// A tap target: a finger that goes down on it and lifts over it calls onClick.
class Button : public Selectable {
  public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEventData&) override;
};

}  // namespace drav
