#pragma once

namespace drav {
class TemplateLibrary;
}  // namespace drav

namespace drav::content {

/// Registers the lobby chat's row templates:
/// "ChatText", a message row tagged "ChatTextAll": its own colour image, a child "Ava"
/// image for the avatar and a child "Text" label;
/// "ChatUser", a user row tagged "ChatAllUsers": its own colour image and a child "Text".
void RegisterChatRowTemplates(TemplateLibrary& library);

}  // namespace drav::content
