/*
 * Holds one line of UTF-8 text within its limits and mirrors it into the labels. Setters and
 * typing both go through Limited and then Set, which stores, updates the labels and notifies.
 * Focus is only read here; changes to it are requested from the UiSystem.
 */
#include "platform/ui/input_field.h"

#include "platform/scene/engine.h"
#include "platform/ui/ui_system.h"

namespace drav {

namespace {
// UTF-8 bytes after a character's first have the form 10xxxxxx.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

/// `s` cut to its first `limit` code points.
std::string CutTo(std::string s, std::size_t limit) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(s[i])) continue;
        // Reached at the start of the first character too many: "aéb" with limit 2 is cut at byte
        // 3, keeping "aé".
        if (n == limit) return s.substr(0, i);
        ++n;
    }
    return s;
}

void PopCodePoint(std::string& s) {
    while (!s.empty() && IsContinuation(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}
}  // namespace

// The text within both limits of the field, cut at a character's start.
std::string InputField::Limited(std::string t) const {
    // The character limit goes first; the byte limit then shortens what is left.
    if (characterLimit > 0) t = CutTo(std::move(t), static_cast<std::size_t>(characterLimit));
    if (byteLimit <= 0) return t;
    const auto limit = static_cast<std::size_t>(byteLimit);
    if (!storedBytes) {
        if (t.size() <= limit) return t;
        // t[cut] is in range because the text is longer than the limit. "aé" with limit 2 lands
        // inside "é" and backs up to 1, leaving "a".
        std::size_t cut = limit;  // back over continuation bytes to a character's start
        while (cut > 0 && IsContinuation(t[cut])) --cut;
        t.resize(cut);
        return t;
    }
    while (!t.empty() && storedBytes(t) > limit) PopCodePoint(t);
    return t;
}

void InputField::SetText(std::string t) { Set(std::move(t), true); }
void InputField::SetTextWithoutNotify(std::string t) { Set(std::move(t), false); }

void InputField::Set(std::string t, bool notify) {
    t = Limited(std::move(t));
    bool changed = t != text_;
    text_ = std::move(t);
    UpdateLabels();
    if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabels() {
    if (Text* label = textComponent.get()) label->text = text_;
    if (Graphic* hint = placeholder.get()) hint->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (isActiveAndEnabled() && interactable) Engine::Current().Service<UiSystem>().SetFocus(this);
}

void InputField::DeactivateInputField() {
    // Without this check, an unfocused field would clear the focus of another one.
    if (!focused_) return;
    if (auto* ui = Engine::Current().FindService<UiSystem>()) ui->SetFocus(nullptr);
}

void InputField::ApplyTyping(const std::string& typed, bool backspace, bool enter) {
    if (!focused_) return;
    std::string t = text_;
    for (char c : typed)
        if (static_cast<unsigned char>(c) >= 0x20) t += c;  // no line breaks or tabs
    t = Limited(std::move(t));
    // Backspace acts on the already limited text: "hello" at limit 5 plus "x" is cut to "hello",
    // then becomes "hell".
    if (backspace) PopCodePoint(t);
    Set(std::move(t), true);
    if (enter) DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

}  // namespace drav
