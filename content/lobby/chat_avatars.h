#pragma once

namespace drav {
class GraphicsWorld;
}  // namespace drav

namespace drav::content {

/// Registers the four avatar pictures of the lobby chat, drawn in code: "chat_ava_0" to
/// "chat_ava_3", a soldier's head and shoulders on a round backdrop, each in its own
/// colours and headgear (helmet, beret, cap, hood) so that players tell them apart.
void RegisterChatAvatars(GraphicsWorld& world);

}  // namespace drav::content
