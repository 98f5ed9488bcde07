#pragma once

#include "platform/net/net_types.h"
#include "platform/net/protocol.h"

#include <string>
#include <vector>

namespace drav::net {

/// One player of the current room.
struct NetPlayer {
    ActorNumber actor = 0;
    std::string name;
    bool isLocal = false;   ///< this peer's own player
    bool isMaster = false;  ///< the room's master client
};

/// One room of the lobby's list.
struct NetRoomInfo {
    std::string name;
    int playerCount = 0;
    int maxPlayers = 0;
    bool open = true;
};

/// Why the connection ended.
enum class DisconnectCause {
    ClientRequest,
    ServerUnreachable,
    ConnectionLost,
    Refused,
    ProtocolError
};

/// What OnDisconnected reports.
struct DisconnectInfo {
    DisconnectCause cause = DisconnectCause::ClientRequest;
    RefusalCode refusal = RefusalCode::None;  ///< set when cause is Refused
    std::string text;                         ///< the server's words, or ours
};

/// Receives the networking events. Every method is called on the main thread from
/// NetClient::Service(), one event at a time, in the order the events arrived; each
/// default does nothing. A listener may call any NetClient operation from inside.
class NetListener {
  public:
    virtual ~NetListener() = default;
    /// The server accepted the connection (application id and version).
    virtual void OnConnectedToMaster() {}
    /// The client is in the default lobby; a room list follows.
    virtual void OnJoinedLobby() {}
    /// The client left the lobby on request.
    virtual void OnLeftLobby() {}
    /// The lobby's room list changed; NetClient::RoomList() holds the same list.
    virtual void OnRoomListUpdate(const std::vector<NetRoomInfo>& /*rooms*/) {}
    /// The client entered a room it created or joined; the player list is in place.
    virtual void OnJoinedRoom() {}
    /// The client left its room (on request or with the connection).
    virtual void OnLeftRoom() {}
    /// Another player entered the room.
    virtual void OnPlayerEnteredRoom(const NetPlayer& /*player*/) {}
    /// Another player left the room; its networked objects are already gone.
    virtual void OnPlayerLeftRoom(const NetPlayer& /*player*/) {}
    /// The master client role moved to `newMaster`.
    virtual void OnMasterClientSwitched(const NetPlayer& /*newMaster*/) {}
    /// The connection ended or could not be made.
    virtual void OnDisconnected(const DisconnectInfo& /*info*/) {}
    /// Creating a room failed (the name is taken, the server is full...).
    virtual void OnCreateRoomFailed(RoomError /*error*/, const std::string& /*text*/) {}
    /// Joining a room failed (no such room, full, closed...).
    virtual void OnJoinRoomFailed(RoomError /*error*/, const std::string& /*text*/) {}
};

}  // namespace drav::net
