#pragma once

namespace drav {
class MainMenuMultuplayeers;
class Scene;
}  // namespace drav

namespace drav::content {

/// Builds the online lobby on a canvas of its own: the root "UI_MENU" (canvas, hit
/// testing) holds "Display_Online" with the lobby component.
/// On the right, the chat: five channel tabs ("Tab_0".."Tab_4", bound to MainChat), and
/// five channel panels ("Chat_0".."Chat_4", only the first shown) each with a scrolling
/// message list, a scrolling user list, a message input and a "Send" button bound to
/// SendChatText with the channel's send id.
/// On the left, the lobby's pages (ServerBtn 0 to 11): the status label "Status", the
/// connecting page "Connecting" (buttons "Retry" and "OtherServer"), "Btn_CreateRoom",
/// the room name "N_room", the visibility drop-down "Visible", "Btn_FindRoom", the room
/// list "RoomList" (rows under "Rooms"), the "Hint", the find-by-name row "FindByName"
/// ("TextFindRoom", "Join", "CountRooms", "Back"), the in-room page "InRoom" (rows under
/// "InPlayerRoomConent", "Btn_Start_Game", "RoomName") and the nickname row
/// "NickNameRow" ("InputNickName", "Save"); the pages start as for a lobby not joined.
/// Registers the chat and lobby row templates in the current engine when they are
/// missing, and the engine's networking client. Starts nothing: the lobby does that when
/// its panel is first shown.
MainMenuMultuplayeers& BuildLobbyChatCanvas(Scene& scene);

}  // namespace drav::content
