#pragma once

namespace drav {
class TemplateLibrary;
}  // namespace drav

namespace drav::content {

/// Registers the lobby's row templates:
/// "Room", a room-list entry tagged "RoomList": a button image, a child "Text" label with
/// the room's name and a PlayerListing whose tap joins that room;
/// "INRoomPlayer", an in-room player row tagged "PlayerName": an image and a child "Text".
void RegisterLobbyRowTemplates(TemplateLibrary& library);

}  // namespace drav::content
