#pragma once

#include "platform/net/net_defaults.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace drav::netserver {

/// Where the shared room directory is and how this server takes part in it. Without a Redis
/// host the server runs alone, with a lobby of its own.
struct ClusterConfig {
    std::string redisHost;  ///< empty: no directory
    std::uint16_t redisPort = 6379;
    std::string redisPassword;  ///< AUTH on every connection when set; never logged
    std::string keyPrefix = "drav617";
    std::string serverId;       ///< unique in the lobby; default "<public address>:<port>"
    std::string publicAddress;  ///< where clients reach this server; default the bind address
    std::string ticketSecret;   ///< shared by the lobby's servers; never logged
    std::uint32_t ticketLifetimeMs = 10000;  ///< a handover ticket is good this long
    std::uint32_t ttlMs = 3000;              ///< a server silent this long drops out
    std::uint32_t refreshMs = 1000;          ///< how often a server rewrites its record
};

/// Everything the room server can be told on its command line, with its defaults.
struct ServerConfig {
    std::string bindAddress = "127.0.0.1";   ///< loopback by default; "0.0.0.0" to serve a network
    std::uint16_t port = net::kDefaultPort;  ///< 0 picks a free port (printed in the log)
    std::string appId = net::kDefaultAppId;
    std::vector<std::string> appVersions = {
        net::kDefaultAppVersion};  ///< versions accepted at connect

    std::size_t maxPeers = 1024;           ///< ENet peer table size
    std::size_t maxPeersPerAddress = 16;   ///< ENet peers from one IP address, connected or not
    std::size_t maxPendingPerAddress = 4;  ///< connections from one address still without a Hello
    std::size_t maxRooms = 2000;
    std::uint8_t maxRoomPlayers = 16;  ///< upper bound of any room's player limit

    std::uint32_t helloTimeoutMs = 5000;    ///< a connection must say Hello within this
    std::uint32_t idleTimeoutMs = 30000;    ///< a client that sends nothing for this long is closed
    std::uint32_t pendingTimeoutMs = 3000;  ///< an ENet handshake must complete within this
    /// A client outside any room that asks for nothing (keep-alives aside) for this long is
    /// closed; the lobby reconnects by itself.
    std::uint32_t lobbyIdleTimeoutMs = 60000;
    /// When the peer table is full, a client with a good cookie takes the slot of a
    /// half-open connection or of a client outside any room idle for at least this long.
    std::uint32_t evictIdleAfterMs = 5000;
    std::uint32_t peerTimeoutMs =
        10000;  ///< a peer that acknowledges nothing for this long is gone

    // A player sends a position and a view call every frame plus, per monster in sight,
    // a call every frame (and streams): several hundred messages a second are normal.
    double messagesPerSecond = 1000;  ///< per peer, sustained
    double messageBurst = 2000;
    double bytesPerSecond = 256 * 1024;  ///< per peer, sustained
    double byteBurst = 512 * 1024;
    std::uint32_t maxStrikes = 10;  ///< refused requests before a peer is closed
    // Lobby and room changes make the server send to others (room lists, arrivals and
    // departures), so one player may make only a few of them a second.
    double roomActionsPerSecond = 2;
    double roomActionBurst = 8;

    // The game makes a handful of networked objects per player (player, spawner, the
    // monsters the master client spawns); these bounds leave it plenty of room.
    std::size_t maxViewsPerActor = 500;
    std::size_t maxViewsPerRoom = 1000;
    /// Bytes of cached objects replayed to one late joiner per service cycle.
    std::size_t replayBytesPerCycle = 32 * 1024;

    std::uint32_t roomListIntervalMs = 500;  ///< shortest gap between two room-list pushes
    std::uint32_t socketBufferBytes =
        4 * 1024 * 1024;                  ///< UDP socket buffers (capped by the kernel)
    std::uint32_t viewIdBlock = 256;      ///< view ids granted at a time
    std::uint32_t incomingBandwidth = 0;  ///< ENet host limits in bytes/s; 0 = unlimited
    std::uint32_t outgoingBandwidth = 0;

    ClusterConfig cluster;
};

}  // namespace drav::netserver
