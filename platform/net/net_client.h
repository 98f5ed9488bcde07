#pragma once

#include "platform/net/enet_runtime.h"
#include "platform/net/net_defaults.h"
#include "platform/net/net_listener.h"
#include "platform/net/net_types.h"
#include "platform/net/protocol.h"
#include "platform/net/scene_hooks.h"
#include "platform/net/view_id_pool.h"

#include <enet/enet.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

namespace drav::net {

/// Where and how the client connects when asked to use its configured settings.
struct NetSettings {
    std::string address = kDefaultServerAddress;
    std::uint16_t port = kDefaultPort;
    std::string appId = kDefaultAppId;
    double streamRate = kDefaultStreamRate;  ///< state-stream ticks per second
    /// A networked object whose stream repeats what it last sent (or its beginning) goes
    /// out again only after this long; 0 sends every tick.
    std::uint32_t streamRefreshMs = 1000;
    std::uint32_t connectTimeoutMs = 5000;  ///< an unanswered connection attempt fails after this
    std::uint32_t peerTimeoutMs = 10000;    ///< an unanswering server is gone after this
    std::uint32_t keepAliveMs = 5000;       ///< longest silence towards the server
};

/// Options of a room to create.
struct RoomOptions {
    bool open = true;
    bool listed = true;
    int maxPlayers = 0;  ///< 0: the server's limit
};

/// The room the client is in.
struct NetRoomState {
    std::string name;
    bool open = true;
    bool listed = true;
    int maxPlayers = 0;
    ActorNumber master = 0;
    std::vector<PlayerEntry> players;  ///< ascending actor numbers
    SceneRef scene;                    ///< the room's scene as the master client loaded it
};

/// The game's networking client: connection, lobby, rooms, networked objects, remote
/// calls and state streams over ENet to the room server. Single-threaded: call every
/// operation, Service() and SendOutgoing() from the main thread. Incoming messages and
/// events are queued and applied by Service() in arrival order; while a scene loads (or
/// delivery is paused) they wait.
class NetClient {
  public:
    using Clock = std::chrono::steady_clock;

    /// A disconnected client with its settings.
    explicit NetClient(NetSettings settings = {});
    /// Closes the connection at once (no events follow).
    ~NetClient();
    NetClient(const NetClient&) = delete;
    NetClient& operator=(const NetClient&) = delete;

    // ---- wiring -----------------------------------------------------------------------
    /// The scene layer's hooks; without them networked objects, calls and streams are only
    /// bookkept.
    void SetSceneHooks(SceneHooks* hooks) { hooks_ = hooks; }
    /// Adds a receiver of the networking events (not owned; remove it before it dies).
    void AddListener(NetListener* listener);
    /// Removes a listener; safe from inside an event.
    void RemoveListener(NetListener* listener);

    // ---- connection ---------------------------------------------------------------------
    /// Connects to a master server. False (with a diagnostic line) when already connected
    /// or connecting, or the address does not resolve.
    bool Connect(const std::string& address, std::uint16_t port, const std::string& appId,
                 const std::string& appVersion);
    /// Connects with the configured settings, presenting `gameVersion` as the application version.
    bool ConnectUsingSettings(const std::string& gameVersion);
    /// Closes the connection; OnLeftRoom (if in a room) and OnDisconnected follow from Service().
    void Disconnect();
    /// Join the lobby by itself once connected, and again after leaving a room.
    void SetAutoJoinLobby(bool on) { autoJoinLobby_ = on; }
    /// Whether the lobby is joined by itself.
    bool AutoJoinLobby() const { return autoJoinLobby_; }
    /// The master client's scene loads are followed by every peer of the room.
    void SetAutomaticallySyncScene(bool on) { autoSyncScene_ = on; }
    /// Whether the room's scene is followed.
    bool AutomaticallySyncScene() const { return autoSyncScene_; }
    /// The game version ConnectUsingSettings presents when given none.
    void SetGameVersion(const std::string& version) { gameVersion_ = version; }
    /// The game version last set or used.
    const std::string& GameVersion() const { return gameVersion_; }
    /// The local player's name (cut to the wire limit), sent to the server and the room.
    void SetLocalPlayerName(const std::string& name);
    /// The local player's name as sent.
    const std::string& LocalPlayerName() const { return localName_; }
    /// The configured settings.
    const NetSettings& Settings() const { return settings_; }
    /// The configured settings, to change before connecting.
    NetSettings& MutableSettings() { return settings_; }

    /// Connected to the master server (the server accepted the application id and version).
    /// Also true while the client moves to the room server that holds its room.
    bool IsConnected() const { return state_ == State::Connected || handingOver_; }
    /// A connection is being made or the client is connected.
    bool IsConnectingOrConnected() const { return state_ != State::Disconnected; }
    /// In the default lobby (its room list is pushed).
    bool InLobby() const { return inLobby_; }
    /// In a room.
    bool InRoom() const { return room_.has_value(); }
    /// This peer is the room's master client.
    bool IsMasterClient() const { return room_ && room_->master == localActor_; }

    // ---- lobby and rooms ----------------------------------------------------------------
    /// Enters the default lobby. False when not connected, in a room, or already in or entering it.
    bool JoinLobby();
    /// Leaves the default lobby; OnLeftLobby follows.
    bool LeaveLobby();
    /// The lobby's latest room list (listed rooms only), in creation order.
    const std::vector<NetRoomInfo>& RoomList() const { return roomList_; }
    /// Creates a room and enters it as master client; OnJoinedRoom or OnCreateRoomFailed follow.
    bool CreateRoom(const std::string& name, const RoomOptions& options);
    /// Joins a room by name (listed or not); OnJoinedRoom or OnJoinRoomFailed follow.
    bool JoinRoom(const std::string& name);
    /// Leaves the room; OnLeftRoom follows.
    bool LeaveRoom();
    /// The current room, or null.
    const NetRoomState* CurrentRoom() const { return room_ ? &*room_ : nullptr; }
    /// The room's players in actor order (empty outside a room).
    std::vector<NetPlayer> PlayerList() const;
    /// This peer's actor number in the room (0 outside).
    ActorNumber LocalActor() const { return localActor_; }

    // ---- scenes ---------------------------------------------------------------------------
    /// Loads a scene here and, from the master client with scene sync on, for the whole room.
    bool LoadLevel(const SceneRef& scene);
    /// LoadLevel by build index.
    bool LoadLevel(int buildIndex) { return LoadLevel(SceneRef::ByIndex(buildIndex)); }
    /// LoadLevel by scene name.
    bool LoadLevel(const std::string& sceneName) { return LoadLevel(SceneRef::ByName(sceneName)); }
    /// Called by the scene layer when a scene asked for through SceneHooks::LoadScene is in place.
    void SceneLoaded();
    /// Holds (true) or resumes (false) the delivery of incoming messages and events.
    void SetDeliveryPaused(bool paused) { paused_ = paused; }
    /// Whether delivery is held.
    bool DeliveryPaused() const { return paused_; }

    // ---- networked objects --------------------------------------------------------------
    /// Creates a networked copy of a template, owned by this peer, here (through the hooks)
    /// and on every peer of the room, including later joiners. Null outside a room.
    std::optional<NetObject> Instantiate(const std::string& templateName, const Vec3& position,
                                         const Quat& rotation, std::uint8_t group = 0);
    /// Removes one of this peer's networked objects everywhere.
    bool Destroy(ViewId view);
    /// The scene layer reports that a view's object is gone here (scene change, local removal).
    void ForgetView(ViewId view);
    /// True when this peer owns the view.
    bool IsMine(ViewId view) const;
    /// The owner of a known view, or 0.
    ActorNumber OwnerOf(ViewId view) const;

    // ---- remote calls and state streams -------------------------------------------------
    /// Calls `method` on the view for every peer of the room: here at once, inside this
    /// call, then on every other peer in the order this peer sent its calls.
    bool Rpc(ViewId view, const std::string& method, const NetValues& args);
    /// Receives and applies what arrived, in order, unless delivery is paused.
    void Service();
    /// Writes the state streams when a tick is due, keeps the connection alive, and sends.
    void SendOutgoing(Clock::time_point now = Clock::now());
    /// Sets the stream tick rate (ticks per second).
    void SetStreamRate(double ticksPerSecond);

    /// The room server the client talks to now: the one it connected to, or the one that
    /// holds its room after a handover.
    const std::string& ServerAddress() const { return serverAddress_; }
    std::uint16_t ServerPort() const { return serverPort_; }

    /// Bytes the client's socket sent so far, ENet headers included (for measurements).
    std::uint64_t BytesSent() const;
    /// Bytes the client's socket received so far.
    std::uint64_t BytesReceived() const;

  private:
    enum class State { Disconnected, Connecting, Welcoming, Connected, Disconnecting };
    struct LinkLost {
        DisconnectInfo info;
    };
    using Inbound = std::variant<ServerMessage, LinkLost>;
    struct ViewRecord {
        ActorNumber owner = 0;
        std::uint32_t lastSeq = 0;  ///< newest stream tick applied
        bool streamWarned = false;
        NetValues lastSent;            ///< own views: the values of the last stream sent
        Clock::time_point lastSentAt;  ///< and when
    };

    // link (net_client.cpp)
    void Receive();
    void RequestCookie(Clock::time_point now);
    void AdvanceCookie(Clock::time_point now);
    static int Intercept(ENetHost* host, ENetEvent* event);
    void OnPacket(ENetPacket* packet);
    bool OpenLink(const std::string& address, std::uint16_t port);
    void FollowHandover();
    void OnLinkDown(std::uint32_t data);
    void LoseLink(DisconnectInfo info);
    void SendMessage(const ClientMessage& message);
    void SendBytes(const Bytes& bytes, Channel channel);
    void SendStateStreams();
    void CloseHost();
    // delivery (net_client_delivery.cpp)
    void Deliver();
    void Apply(Inbound& item);
    void Apply(ServerMessage& message);
    void ApplyRoomJoined(RoomJoined& m);
    void ApplyInstantiated(Instantiated& m);
    void ApplyRpc(RpcRelay& m);
    void ApplyState(StateRelay& m);
    void ApplyLinkLost(const LinkLost& lost);
    void FollowScene(const SceneRef& scene);
    void BeginSceneLoad(const SceneRef& scene);
    void ClearRoom();
    NetPlayer PlayerFor(ActorNumber actor) const;
    template <class F>
    void Notify(F&& call);

    EnetRuntime enet_;
    NetSettings settings_;
    SceneHooks* hooks_ = nullptr;
    std::vector<NetListener*> listeners_;

    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    // The connect cookie: asked for from the host's socket before ENet connects with it.
    static thread_local NetClient* tReceiving_;  ///< whose host is being serviced (ENet's
                                                 ///< intercept hook has no user pointer)
    ENetAddress server_{};
    bool awaitingCookie_ = false;
    std::uint32_t cookieNonce_ = 0;
    std::optional<std::uint32_t> cookie_;
    Clock::time_point connectStarted_{};
    Clock::time_point cookieAsked_{};
    bool linkUp_ = false;
    State state_ = State::Disconnected;
    Hello hello_;
    std::optional<Refusal> refusal_;
    std::string serverAddress_;
    std::uint16_t serverPort_ = 0;
    // A room on another server of the lobby: the client moves there with the ticket it was
    // given, and the game sees only the room it asked for (or its failure).
    std::optional<Handover> handover_;  ///< received, not yet followed
    bool handingOver_ = false;          ///< connecting to the room's server
    bool handoverCreate_ = false;       ///< the handed-over request was a creation
    std::string ticket_;
    std::deque<Inbound> inbound_;
    bool paused_ = false;
    bool delivering_ = false;
    std::optional<SceneRef> loadingScene_;

    bool autoJoinLobby_ = false;
    bool autoSyncScene_ = false;
    std::string gameVersion_;
    std::string localName_;

    bool inLobby_ = false;
    bool lobbyRequested_ = false;
    bool roomRequested_ = false;
    bool leavingRoom_ = false;
    std::vector<NetRoomInfo> roomList_;
    std::optional<NetRoomState> room_;
    ActorNumber localActor_ = 0;

    std::unordered_map<ViewId, ViewRecord> views_;
    std::vector<ViewId> ownViews_;  ///< creation order, for the stream tick
    ViewIdPool viewIds_;
    std::uint32_t viewIdBlock_ = 0;
    std::uint32_t streamSeq_ = 0;
    Clock::duration streamPeriod_;
    Clock::time_point nextStreamTick_{};
    Clock::time_point lastSent_{};
};

}  // namespace drav::net
