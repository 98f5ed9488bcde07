#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/ui_types.h"

#include <string>
#include <vector>

namespace drav {

/// One choice of a drop-down.
struct DropdownOption {
    std::string text;
    Sprite image;
};

/// A choice among options. A tap opens the list: one row per option below the control
/// (rows are ordinary widgets under the root canvas, drawn on top), with a screen-wide
/// catcher behind them; tapping a row chooses it, tapping elsewhere closes the list.
class Dropdown : public Selectable {
  public:
    std::vector<DropdownOption> options;
    /// Called with the new index whenever the choice changes.
    UiEvent<int> onValueChanged;
    /// The label showing the chosen option's text.
    Ref<Text> captionText;
    /// Height of one list row in canvas units; 0 = the control's own height.
    float itemHeight = 0;
    Color itemColor = Color::white();
    Color itemTextColor = Color::black();

    /// The chosen index.
    int value() const { return value_; }
    /// Chooses `index` (clamped to the options) and calls onValueChanged if it changed.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    /// Shows the chosen option's text in captionText.
    void RefreshShownValue();

    /// Opens and closes the list.
    void Show();
    void Hide();
    bool isExpanded() const { return static_cast<bool>(list_); }
    /// The list's root object while it is open (rows named "Item 0", "Item 1", ...).
    GameObject* listObject() const { return list_.get(); }

    void OnPointerClick(const PointerEventData&) override;
    void Awake() override { RefreshShownValue(); }
    void OnDisable() override;

  private:
    friend class DropdownRow;
    void Set(int index, bool notify);

    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

/// A row (or the catcher, index -1) of an open drop-down list.
class DropdownRow : public Component, public PointerHandler {
  public:
    Ref<Dropdown> owner;
    int index = -1;

    void OnPointerClick(const PointerEventData&) override;
};

}  // namespace drav
