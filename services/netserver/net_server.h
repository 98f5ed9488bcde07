#pragma once

#include "platform/net/enet_runtime.h"
#include "platform/net/protocol.h"
#include "services/netserver/cluster_directory.h"
#include "services/netserver/connect_gate.h"
#include "services/netserver/handover_ticket.h"
#include "services/netserver/room.h"
#include "services/netserver/room_directory.h"
#include "services/netserver/server_config.h"
#include "services/netserver/server_figures.h"
#include "services/netserver/session.h"

#include <enet/enet.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace drav::netserver {

/// Counters for tests, benchmarks and the shutdown log line.
struct ServerStats {
    std::uint64_t received = 0;   ///< messages accepted from peers
    std::uint64_t relayed = 0;    ///< packets queued to peers
    std::uint64_t rejected = 0;   ///< messages dropped by a check
    std::uint64_t kicked = 0;     ///< peers closed by the server
    std::uint64_t cycles = 0;     ///< ENet service cycles run
    std::uint64_t cookies = 0;    ///< cookie requests answered
    std::uint64_t screened = 0;   ///< datagrams dropped before ENet saw them
    std::uint64_t evicted = 0;    ///< slots taken back for a newcomer on a full server
    std::uint64_t handovers = 0;  ///< players sent to a room on another server
};

class FuzzHarness;

/// The master server, its default lobby and its rooms in one single-threaded ENet host.
class NetServer {
    friend class FuzzHarness;  // drives the handlers without a socket

  public:
    using Clock = std::chrono::steady_clock;

    /// A server that listens once Start() succeeds.
    explicit NetServer(ServerConfig config);
    /// Closes the socket (call Shutdown() first to tell the peers).
    ~NetServer();
    NetServer(const NetServer&) = delete;
    NetServer& operator=(const NetServer&) = delete;

    /// Opens the UDP socket; false (with a log line) when the address cannot be bound.
    bool Start();
    /// The bound port (the chosen one when the configured port was 0).
    std::uint16_t Port() const { return port_; }
    /// Sends what was queued, waits up to `waitMs` for traffic and handles what arrived
    /// (its answers go out at the start of the next call). Returns the events handled.
    int RunOnce(std::uint32_t waitMs);
    /// Runs until `stop` becomes true, then closes every connection.
    void Run(const std::atomic<bool>& stop);
    /// Tells every peer the server is going away and flushes.
    void Shutdown();
    /// From now on no room is created here (the lobby is answered "too many rooms", so its
    /// players make their rooms on another server); the rooms open play on to their end.
    void StopTakingRooms();
    /// Rooms open now.
    std::size_t RoomCount() const { return rooms_.Count(); }
    /// This server's id in the shared room directory (empty when it runs alone).
    const std::string& ServerId() const { return serverId_; }
    /// Counters since the start.
    const ServerStats& Stats() const { return stats_; }
    /// The operators' figures; Render() may be called from any thread.
    const ServerFigures& Figures() const { return figures_; }

  private:
    // connection lifecycle (net_server.cpp)
    void OnConnect(ENetPeer* peer, std::uint32_t data);
    void OnReceive(ENetPeer* peer, std::uint8_t channel, ENetPacket* packet);
    void OnDisconnect(ENetPeer* peer);
    void Housekeeping(Clock::time_point now);
    void Kick(Session& session, net::RefusalCode code, const std::string& text);
    void Strike(Session& session, const std::string& what);
    void Forget(Session& session);
    std::size_t PendingFrom(std::uint32_t host) const;
    Clock::duration Unheard(const Session& s, Clock::time_point now) const;
    void ExpireHandshakes(Clock::time_point now);

    // the cookie exchange in front of ENet's handshake (net_server_gate.cpp)
    static int Intercept(ENetHost* host, ENetEvent* event);
    int Screen();
    void MakeRoomForNewcomer(Clock::time_point now);
    int ServiceHost(ENetEvent* event, std::uint32_t waitMs);

    // sending (net_server.cpp)
    void Send(Session& session, const net::ServerMessage& message);
    void Broadcast(Room& room, const net::ServerMessage& message, net::ActorNumber except,
                   net::Channel channel = net::Channel::Reliable);
    void PushRoomLists(Clock::time_point now);
    void SendRoomList(Session& session);
    ENetPacket* RoomListPacket();
    void SendReplays();

    // message handlers (server_handlers.cpp)
    void Handle(Session& session, net::ClientMessage& message);
    void OnHello(Session& s, const net::Hello& m);
    void OnSetName(Session& s, const net::SetName& m);
    void OnJoinLobby(Session& s);
    void OnLeaveLobby(Session& s);
    void OnCreateRoom(Session& s, const net::CreateRoom& m);
    void OnJoinRoom(Session& s, const net::JoinRoom& m);
    void OnLeaveRoom(Session& s);
    void OnLoadScene(Session& s, const net::LoadScene& m);
    void OnInstantiate(Session& s, net::Instantiate& m);
    void OnDestroy(Session& s, const net::Destroy& m);
    void OnRpc(Session& s, net::Rpc& m);
    void OnStateBatch(Session& s, net::StateBatch& m);
    void OnRequestViewIds(Session& s);
    void OnRedeem(Session& s, const net::Redeem& m);
    net::RoomError CreateHere(Session& s, const net::CreateRoom& m);
    net::RoomError JoinHere(Session& s, const std::string& name);
    bool AllowRoomAction(Session& s);
    void EnterRoom(Session& s, Room& room);
    void LeaveRoom(Session& s);
    void CloseRoom(Room& room);

    void Dispatch(const ENetEvent& event);

    // the shared room directory of several servers (net_server_cluster.cpp)
    bool StartCluster();
    void ClusterStep(Clock::time_point now);
    ServerRecord SelfRecord() const;
    void ClusterCreate(Session& s, const net::CreateRoom& m);
    void ClusterJoin(Session& s, const net::JoinRoom& m);
    void ClaimAndCreate(Session& s, const net::CreateRoom& m);
    void HandOver(Session& s, const ServerRecord& target, TicketClaims claims);
    const ServerRecord* PickServer(std::uint64_t& load) const;
    std::uint64_t LoadOf(const ServerRecord& r) const;
    const DirectoryRoom* FindElsewhere(const std::string& name, const ServerRecord** holder) const;
    net::RoomList ClusterRoomList() const;
    void RoomOpened(const Room& room);
    void RoomClosed(const Room& room);
    static std::uint64_t WallMs();

    net::EnetRuntime enet_;
    ServerConfig config_;
    ENetHost* host_ = nullptr;
    std::uint16_t port_ = 0;
    std::uint32_t nextSessionId_ = 1;
    std::unordered_map<std::uint32_t, std::unique_ptr<Session>> sessions_;
    RoomDirectory rooms_;
    // ENet's intercept hook carries no user pointer: the server whose host is being
    // serviced on this thread is the one the hook works for.
    static thread_local NetServer* tServicing_;
    ConnectGate gate_;
    std::vector<Clock::time_point> handshakeSince_;  ///< per ENet peer slot; zero when idle
    Clock::duration stalled_{};  ///< time the server could not read its socket, in all
    Clock::time_point lastRead_{};
    std::vector<std::uint32_t> replaying_;  ///< sessions with a replay in progress
    ENetPacket* roomListPacket_ = nullptr;  ///< the current room list, encoded once
    bool roomListDirty_ = false;
    bool takingRooms_ = true;
    Clock::time_point lastRoomListPush_{};
    Clock::time_point lastHousekeeping_{};
    Clock::time_point lastRefusalLog_{};
    std::uint64_t refusedConnects_ = 0;
    ServerStats stats_;
    ServerFigures figures_;

    struct PendingCreate {
        std::uint32_t session = 0;
        net::CreateRoom request;
    };
    std::string serverId_;
    std::unique_ptr<ClusterDirectory> cluster_;
    std::optional<TicketSigner> signer_;
    std::shared_ptr<const ClusterDirectory::View> view_;
    std::unordered_map<std::uint64_t, PendingCreate> pendingCreates_;  ///< by claim request
    std::uint64_t nextClaim_ = 1;
    std::unordered_map<std::uint64_t, std::uint64_t> usedTickets_;  ///< nonce -> expiry (ms)
    std::unordered_map<std::string, std::uint64_t> createdMs_;      ///< room -> wall clock
    struct HandedLoad {
        std::uint32_t players = 0;
        Clock::time_point until{};  ///< by then the server's own record counts them
    };
    std::unordered_map<std::string, HandedLoad> handedLoad_;  ///< players just sent elsewhere
    bool directoryDirty_ = false;
    Clock::time_point lastTicketSweep_{};
    std::mt19937_64 nonces_{std::random_device{}()};
};

}  // namespace drav::netserver
