#pragma once

namespace drav {
class MainMenuMultuplayeers;
class Scene;
}  // namespace drav

namespace drav::content {

/// Builds the lobby's chat on a canvas of its own: the root "UI_MENU" (canvas, hit
/// testing) holds "Display_Online" with the lobby component, five channel tabs
/// ("Tab_0".."Tab_4", bound to MainChat), and five channel panels ("Chat_0".."Chat_4",
/// only the first shown) each with a scrolling message list, a scrolling user list, a
/// message input and a "Send" button bound to SendChatText with the channel's send id.
/// Registers the chat row templates in the current engine when they are missing. Starts
/// no request: the lobby does that when it is created.
MainMenuMultuplayeers& BuildLobbyChatCanvas(Scene& scene);

}  // namespace drav::content
