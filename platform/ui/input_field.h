#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace drav {

/// A one-line text entry. A tap focuses it; while focused it takes the text typed each
/// frame (the on-screen keyboard is the renderer's), Backspace removes the last
/// character, Enter or a press anywhere else ends the edit.
class InputField : public Selectable {
  public:
    /// Longest text in characters (code points); 0 = no limit.
    int characterLimit = 0;
    /// Longest text in UTF-8 bytes, cut at a character's start; 0 = no limit. What a
    /// service that stores text by bytes keeps, whatever the script.
    int byteLimit = 0;
    /// How many bytes a text takes where it is kept, held to `byteLimit`; unset: its UTF-8
    /// length. For a service that stores some characters wider than they are typed.
    std::function<std::size_t(std::string_view)> storedBytes;
    /// Called with the text after every change.
    UiEvent<const std::string&> onValueChanged;
    /// Called with the text when the edit ends.
    UiEvent<const std::string&> onEndEdit;
    /// The label that shows the text, and the one shown while it is empty.
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;

    const std::string& text() const { return text_; }
    /// Replaces the text (cut to the limit) and calls onValueChanged if it changed.
    void SetText(std::string t);
    void SetTextWithoutNotify(std::string t);
    bool isFocused() const { return focused_; }
    /// Takes or gives up the focus; giving it up calls onEndEdit.
    void ActivateInputField();
    void DeactivateInputField();

    /// Applies one frame of typing: `typed` is UTF-8 text, then Backspace, then Enter.
    void ApplyTyping(const std::string& typed, bool backspace, bool enter);

    void OnPointerClick(const PointerEventData&) override;
    void Awake() override { UpdateLabels(); }
    void OnDisable() override;

  private:
    friend class UiSystem;
    void Set(std::string t, bool notify);
    std::string Limited(std::string t) const;
    void UpdateLabels();

    std::string text_;
    bool focused_ = false;
};

}  // namespace drav
