/*
 * Builds the two row prefabs of the chat and registers them by name. Both builders make a
 * parentless row whose own image is the background, tag it, and stretch a text label over it with
 * fixed margins; the message row also reserves a column for an avatar.
 */
#include "content/templates/chat_rows.h"

#include "content/templates/widget_parts.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/template_library.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace drav::content {

namespace {

// Rows are laid out by the list's VerticalLayoutGroup, which keeps their height and
// stretches them to the list's width.
constexpr float kMessageRowHeight = 84;
constexpr float kUserRowHeight = 30;
constexpr float kAvatarSize = 64;

GameObject& BuildChatText(Scene& scene) {
    Image& back =
        ImageWidget(scene, "ChatText", nullptr, {0, 0}, {660, kMessageRowHeight}, Color::white());
    GameObject& row = back.gameObject();
    // The tag is not the template's name, so a lookup by tag must use this string.
    row.tag = "ChatTextAll";
    // Left column: the avatar; the rest of the row: the text, three lines fit.
    GameObject& ava = Widget(scene, "Ava", &row, {0, 0}, {kAvatarSize, kAvatarSize});
    auto& avaRect = *ava.GetComponent<RectTransform>();
    avaRect.anchorMin = avaRect.anchorMax = {0, 0.5f};
    // Measured from the row's left edge to the avatar's centre: 10 + 32 = 42, which leaves a
    // 10-unit gap before the picture.
    avaRect.SetAnchoredPosition({10 + kAvatarSize / 2, 0});
    ava.AddComponent<Image>();
    Text& text = LabelWidget(scene, "Text", row, {0, 0}, {0, 0}, "", 14);
    // The left margin of 84 is the 10-unit gap, the 64-unit avatar and another 10 units. It
    // replaces the zero size given above.
    StretchWithMargins(text.gameObject(), kAvatarSize + 20, 10, 4, 4);
    text.alignment = TextAnchor::UpperLeft;
    text.color = Color::Bytes(235, 235, 235);
    return row;
}

GameObject& BuildChatUser(Scene& scene) {
    Image& back =
        ImageWidget(scene, "ChatUser", nullptr, {0, 0}, {220, kUserRowHeight}, Color::white());
    GameObject& row = back.gameObject();
    row.tag = "ChatAllUsers";
    Text& text = LabelWidget(scene, "Text", row, {0, 0}, {0, 0}, "", 14);
    StretchWithMargins(text.gameObject(), 8, 8, 0, 0);
    text.color = Color::Bytes(235, 235, 235);
    return row;
}

}  // namespace

void RegisterChatRowTemplates(TemplateLibrary& library) {
    library.Register("ChatText", BuildChatText);
    library.Register("ChatUser", BuildChatUser);
}

}  // namespace drav::content
