#pragma once

#include "platform/net/net_types.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The messages between the game's networking client and the room server. Each ENet packet
// holds one msgpack array: the message type first, then the fields in the order listed in
// each struct's Fields(). Decoding is strict: field count, kinds, sizes, UTF-8 and finite
// floats are all checked, and anything else is rejected without touching the caller.
namespace drav::net {

/// Revision of this message set, sent in Hello.
inline constexpr std::uint32_t kProtocolVersion = 1;

inline constexpr std::size_t kMaxNameBytes = 64;  ///< player and room names
inline constexpr std::size_t kMaxIdentBytes =
    128;                                           ///< app id, versions, templates, methods, scenes
inline constexpr std::size_t kMaxTextBytes = 512;  ///< a text argument or value, a refusal text
inline constexpr std::size_t kMaxArgs = 16;        ///< arguments of one remote call
inline constexpr std::size_t kMaxStateValues = 64;      ///< values one view writes in a tick
inline constexpr std::size_t kMaxStateViews = 128;      ///< views in one stream packet
inline constexpr std::size_t kMaxListedRooms = 100;     ///< rooms in one room-list message
inline constexpr std::size_t kMaxRoomPlayers = 64;      ///< players a room can ever hold
inline constexpr std::size_t kMaxReliableBytes = 4096;  ///< one reliable client message
inline constexpr std::size_t kMaxStreamBytes =
    1200;  ///< one stream packet, below the 1400-byte MTU

/// ENet channels: everything ordered goes on Reliable, state streams on Stream.
enum class Channel : std::uint8_t { Reliable = 0, Stream = 1 };
inline constexpr std::size_t kChannelCount = 2;

/// Wire type numbers. Client-to-server below 64, server-to-client from 64.
enum class MsgType : std::uint8_t {
    Hello = 1,
    KeepAlive,
    SetName,
    JoinLobby,
    LeaveLobby,
    CreateRoom,
    JoinRoom,
    LeaveRoom,
    LoadScene,
    Instantiate,
    Destroy,
    Rpc,
    StateBatch,
    RequestViewIds,
    Redeem,
    Welcome = 64,
    Refusal,
    LobbyJoined,
    LobbyLeft,
    RoomList,
    RoomJoined,
    RoomFailed,
    RoomLeft,
    PlayerEntered,
    PlayerLeft,
    PlayerRenamed,
    MasterChanged,
    SceneLoad,
    Instantiated,
    Destroyed,
    RpcRelay,
    StateRelay,
    ViewIdGrant,
    Handover,
};

/// Why the server refuses or ends a connection (also the ENet disconnect data).
enum class RefusalCode : std::uint8_t {
    None = 0,
    WrongProtocol,
    WrongAppId,
    WrongAppVersion,
    ServerFull,
    Malformed,
    Flooding,
    Misbehaving,
    IdleTimeout,
    ShuttingDown,
};
/// Text for a refusal code in diagnostic lines.
const char* RefusalName(RefusalCode code);

/// Why creating or joining a room failed.
enum class RoomError : std::uint8_t {
    None = 0,
    NameTaken,
    NotFound,
    Full,
    Closed,
    InvalidName,
    NotInLobbyState,
    TooManyRooms,
    TooFast,
    TicketRefused,
};
/// Text for a room error in diagnostic lines.
const char* RoomErrorName(RoomError error);

// ---- shared parts --------------------------------------------------------------------

/// One room as the lobby lists it.
struct RoomEntry {
    std::string name;
    std::uint8_t players = 0;
    std::uint8_t maxPlayers = 0;
    bool open = true;
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.Text(s.name, kMaxNameBytes);
        v.U8(s.players);
        v.U8(s.maxPlayers);
        v.Bool(s.open);
    }
};

/// One player of a room.
struct PlayerEntry {
    ActorNumber actor = 0;
    std::string name;
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.Actor(s.actor);
        v.Text(s.name, kMaxNameBytes);
    }
};

/// The values of one view in a stream tick, in the order its components wrote them.
struct ViewState {
    ViewId viewId = 0;
    NetValues values;
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.U32(s.viewId);
        v.Values(s.values, kMaxStateValues);
    }
};

// ---- client to server ----------------------------------------------------------------

/// First message after the ENet connection: who the client is.
struct Hello {
    static constexpr MsgType kType = MsgType::Hello;
    std::uint32_t protocol = kProtocolVersion;
    std::string appId;
    std::string appVersion;
    std::string playerName;
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.U32(s.protocol);
        v.Text(s.appId, kMaxIdentBytes);
        v.Text(s.appVersion, kMaxIdentBytes);
        v.Text(s.playerName, kMaxNameBytes);
    }
};

/// Sent when the client has been quiet for a while, so the server knows it is alive.
struct KeepAlive {
    static constexpr MsgType kType = MsgType::KeepAlive;
    template <class V, class S>
    static void Fields(V&, S&) {}
};

/// Changes the local player's name (also in the current room).
struct SetName {
    static constexpr MsgType kType = MsgType::SetName;
    std::string name;
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.Text(s.name, kMaxNameBytes);
    }
};

/// Enters the default lobby, which pushes the room list.
struct JoinLobby {
    static constexpr MsgType kType = MsgType::JoinLobby;
    template <class V, class S>
    static void Fields(V&, S&) {}
};

/// Leaves the default lobby.
struct LeaveLobby {
    static constexpr MsgType kType = MsgType::LeaveLobby;
    template <class V, class S>
    static void Fields(V&, S&) {}
};

/// Creates a room and enters it as its master client.
struct CreateRoom {
    static constexpr MsgType kType = MsgType::CreateRoom;
    std::string name;
    bool open = true;
    bool listed = true;
    std::uint8_t maxPlayers = 0;  ///< 0: the server's limit
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.Text(s.name, kMaxNameBytes);
        v.Bool(s.open);
        v.Bool(s.listed);
        v.U8(s.maxPlayers);
    }
};

/// Enters an existing room by its name.
struct JoinRoom {
    static constexpr MsgType kType = MsgType::JoinRoom;
    std::string name;
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.Text(s.name, kMaxNameBytes);
    }
};

/// Leaves the current room.
struct LeaveRoom {
    static constexpr MsgType kType = MsgType::LeaveRoom;
    template <class V, class S>
    static void Fields(V&, S&) {}
};

/// The master client's scene load, which becomes the room's scene.
struct LoadScene {
    static constexpr MsgType kType = MsgType::LoadScene;
    SceneRef scene;
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.Scene(s.scene);
    }
};

/// A networked copy of a template, with a view id from the sender's granted block.
struct Instantiate {
    static constexpr MsgType kType = MsgType::Instantiate;
    ViewId viewId = 0;
    std::string templateName;
    Vec3 position;
    Quat rotation;
    std::uint8_t group = 0;
    SceneRef scene;  ///< the scene the object was created in
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.U32(s.viewId);
        v.Text(s.templateName, kMaxIdentBytes);
        v.Vector(s.position);
        v.Rotation(s.rotation);
        v.U8(s.group);
        v.Scene(s.scene);
    }
};

/// Removes one of the sender's networked objects everywhere.
struct Destroy {
    static constexpr MsgType kType = MsgType::Destroy;
    ViewId viewId = 0;
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.U32(s.viewId);
    }
};

/// A remote call of a named method on a view, for every other peer of the room.
struct Rpc {
    static constexpr MsgType kType = MsgType::Rpc;
    ViewId viewId = 0;
    std::string method;
    NetValues args;
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.U32(s.viewId);
        v.Text(s.method, kMaxIdentBytes);
        v.Values(s.args, kMaxArgs);
    }
};

/// The state of the sender's views for one stream tick (unreliable; seq orders ticks).
struct StateBatch {
    static constexpr MsgType kType = MsgType::StateBatch;
    std::uint32_t seq = 0;
    std::vector<ViewState> views;
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.U32(s.seq);
        v.List(s.views, kMaxStateViews);
    }
};

/// Asks for another block of view ids.
struct RequestViewIds {
    static constexpr MsgType kType = MsgType::RequestViewIds;
    template <class V, class S>
    static void Fields(V&, S&) {}
};

/// Enters the room a handover ticket names (creating it when the ticket says so), on the
/// server the ticket was made out to.
struct Redeem {
    static constexpr MsgType kType = MsgType::Redeem;
    std::string ticket;
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.Text(s.ticket, kMaxTextBytes);
    }
};

// ---- server to client ----------------------------------------------------------------

/// The Hello was accepted: the client is connected to the master server.
struct Welcome {
    static constexpr MsgType kType = MsgType::Welcome;
    template <class V, class S>
    static void Fields(V&, S&) {}
};

/// Sent right before the server closes the connection.
struct Refusal {
    static constexpr MsgType kType = MsgType::Refusal;
    RefusalCode code = RefusalCode::None;
    std::string text;
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.Enum(s.code);
        v.Text(s.text, kMaxTextBytes);
    }
};

/// The client is in the default lobby.
struct LobbyJoined {
    static constexpr MsgType kType = MsgType::LobbyJoined;
    template <class V, class S>
    static void Fields(V&, S&) {}
};

/// The client left the default lobby.
struct LobbyLeft {
    static constexpr MsgType kType = MsgType::LobbyLeft;
    template <class V, class S>
    static void Fields(V&, S&) {}
};

/// The listed rooms, in creation order (pushed to lobby members whenever it changes).
struct RoomList {
    static constexpr MsgType kType = MsgType::RoomList;
    std::vector<RoomEntry> rooms;
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.List(s.rooms, kMaxListedRooms);
    }
};

/// The client entered a room.
struct RoomJoined {
    static constexpr MsgType kType = MsgType::RoomJoined;
    std::string name;
    bool open = true;
    bool listed = true;
    std::uint8_t maxPlayers = 0;
    ActorNumber actor = 0;   ///< the joiner's own number
    ActorNumber master = 0;  ///< the master client
    std::vector<PlayerEntry> players;
    SceneRef scene;          ///< the room's scene, unset until the master client loads one
    ViewId firstViewId = 0;  ///< the joiner's first block of view ids
    std::uint32_t viewIdCount = 0;
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.Text(s.name, kMaxNameBytes);
        v.Bool(s.open);
        v.Bool(s.listed);
        v.U8(s.maxPlayers);
        v.Actor(s.actor);
        v.Actor(s.master);
        v.List(s.players, kMaxRoomPlayers);
        v.Scene(s.scene);
        v.U32(s.firstViewId);
        v.U32(s.viewIdCount);
    }
};

/// Creating (create = true) or joining a room failed.
struct RoomFailed {
    static constexpr MsgType kType = MsgType::RoomFailed;
    bool create = false;
    RoomError error = RoomError::None;
    std::string text;
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.Bool(s.create);
        v.Enum(s.error);
        v.Text(s.text, kMaxTextBytes);
    }
};

/// The client left its room.
struct RoomLeft {
    static constexpr MsgType kType = MsgType::RoomLeft;
    template <class V, class S>
    static void Fields(V&, S&) {}
};

/// Another player entered the room.
struct PlayerEntered {
    static constexpr MsgType kType = MsgType::PlayerEntered;
    PlayerEntry player;
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.Struct(s.player);
    }
};

/// Another player left the room (its objects were destroyed just before).
struct PlayerLeft {
    static constexpr MsgType kType = MsgType::PlayerLeft;
    ActorNumber actor = 0;
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.Actor(s.actor);
    }
};

/// A player of the room changed its name.
struct PlayerRenamed {
    static constexpr MsgType kType = MsgType::PlayerRenamed;
    PlayerEntry player;
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.Struct(s.player);
    }
};

/// The master client role moved to another player.
struct MasterChanged {
    static constexpr MsgType kType = MsgType::MasterChanged;
    ActorNumber actor = 0;
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.Actor(s.actor);
    }
};

/// The room's scene, loaded by the master client.
struct SceneLoad {
    static constexpr MsgType kType = MsgType::SceneLoad;
    ActorNumber sender = 0;
    SceneRef scene;
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.Actor(s.sender);
        v.Scene(s.scene);
    }
};

/// A networked object created by its owner (live or replayed from the room's cache).
struct Instantiated {
    static constexpr MsgType kType = MsgType::Instantiated;
    ActorNumber owner = 0;
    Instantiate object;
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.Actor(s.owner);
        Instantiate::Fields(v, s.object);
    }
};

/// A networked object removed by its owner or with its departed owner.
struct Destroyed {
    static constexpr MsgType kType = MsgType::Destroyed;
    ActorNumber sender = 0;
    ViewId viewId = 0;
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.Actor(s.sender);
        v.U32(s.viewId);
    }
};

/// A remote call stamped with its real sender.
struct RpcRelay {
    static constexpr MsgType kType = MsgType::RpcRelay;
    ActorNumber sender = 0;
    Rpc call;
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.Actor(s.sender);
        Rpc::Fields(v, s.call);
    }
};

/// A stream tick stamped with its real sender (who owns every view in it).
struct StateRelay {
    static constexpr MsgType kType = MsgType::StateRelay;
    ActorNumber sender = 0;
    StateBatch batch;
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.Actor(s.sender);
        StateBatch::Fields(v, s.batch);
    }
};

/// Another block of view ids for the client's own objects.
struct ViewIdGrant {
    static constexpr MsgType kType = MsgType::ViewIdGrant;
    ViewId first = 0;
    std::uint32_t count = 0;
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.U32(s.first);
        v.U32(s.count);
    }
};

/// The room asked for lives on another room server of the same lobby: the client connects
/// there and presents the ticket (short-lived, signed, good for that room on that server only).
struct Handover {
    static constexpr MsgType kType = MsgType::Handover;
    std::string address;
    std::uint32_t port = 0;
    std::string ticket;
    template <class V, class S>
    static void Fields(V& v, S& s) {
        v.Text(s.address, kMaxIdentBytes);
        v.U32(s.port);
        v.Text(s.ticket, kMaxTextBytes);
    }
};

/// Everything a client may send.
using ClientMessage =
    std::variant<Hello, KeepAlive, SetName, JoinLobby, LeaveLobby, CreateRoom, JoinRoom, LeaveRoom,
                 LoadScene, Instantiate, Destroy, Rpc, StateBatch, RequestViewIds, Redeem>;
/// Everything the server may send.
using ServerMessage =
    std::variant<Welcome, Refusal, LobbyJoined, LobbyLeft, RoomList, RoomJoined, RoomFailed,
                 RoomLeft, PlayerEntered, PlayerLeft, PlayerRenamed, MasterChanged, SceneLoad,
                 Instantiated, Destroyed, RpcRelay, StateRelay, ViewIdGrant, Handover>;

using Bytes = std::vector<std::uint8_t>;

/// Encodes one client message.
Bytes Encode(const ClientMessage& message);
/// Encodes one server message.
Bytes Encode(const ServerMessage& message);

/// The result of decoding: a message, or why the bytes were rejected.
template <class M>
struct Decoded {
    std::optional<M> message;
    std::string_view error;  ///< static text, empty on success
};

/// Decodes bytes a client sent (the server's decoder).
Decoded<ClientMessage> DecodeClientMessage(std::span<const std::uint8_t> bytes);
/// Decodes bytes the server sent (the client's decoder).
Decoded<ServerMessage> DecodeServerMessage(std::span<const std::uint8_t> bytes);

/// `text` as the wire accepts it: invalid UTF-8 bytes and NULs become '?', and it is cut
/// to `maxBytes` without splitting a character.
std::string CleanText(std::string_view text, std::size_t maxBytes);

/// Encoded size of one view's state inside a stream packet, for packing ticks under the MTU.
std::size_t EncodedSize(const ViewState& view);

}  // namespace drav::net
