#pragma once

#include "platform/net/net_defaults.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace drav::netserver {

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

    std::uint32_t helloTimeoutMs = 5000;  ///< a connection must say Hello within this
    std::uint32_t idleTimeoutMs = 30000;  ///< a client that sends nothing for this long is closed
    std::uint32_t peerTimeoutMs =
        10000;  ///< a peer that acknowledges nothing for this long is gone

    // A player sends a position and a view call every frame plus, per monster in sight,
    // a call every frame (and streams): several hundred messages a second are normal.
    double messagesPerSecond = 1000;  ///< per peer, sustained
    double messageBurst = 2000;
    double bytesPerSecond = 256 * 1024;  ///< per peer, sustained
    double byteBurst = 512 * 1024;
    std::uint32_t maxStrikes = 10;  ///< refused requests before a peer is closed

    std::uint32_t roomListIntervalMs = 100;  ///< shortest gap between two room-list pushes
    std::uint32_t socketBufferBytes =
        4 * 1024 * 1024;                  ///< UDP socket buffers (capped by the kernel)
    std::uint32_t viewIdBlock = 256;      ///< view ids granted at a time
    std::uint32_t incomingBandwidth = 0;  ///< ENet host limits in bytes/s; 0 = unlimited
    std::uint32_t outgoingBandwidth = 0;
};

}  // namespace drav::netserver
