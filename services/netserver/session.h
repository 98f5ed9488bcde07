#pragma once

#include "platform/net/net_types.h"
#include "services/netserver/rate_limiter.h"

#include <enet/enet.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace drav::netserver {

class Room;

/// The server's view of one connected peer.
struct Session {
    using Clock = std::chrono::steady_clock;

    Session(std::uint32_t sessionId, ENetPeer* enetPeer, std::string addressText,
            std::uint32_t addressHost, TokenBucket messageBucket, TokenBucket byteBucket,
            Clock::time_point now)
        : id(sessionId),
          peer(enetPeer),
          address(std::move(addressText)),
          host(addressHost),
          messages(messageBucket),
          bytes(byteBucket),
          connectedAt(now),
          lastHeard(now),
          lastRequest(now),
          floodWindow(now) {}

    std::uint32_t id;
    ENetPeer* peer;
    std::string address;  ///< "ip:port" for log lines
    std::uint32_t host;   ///< IPv4 address, for per-address limits

    bool welcomed = false;  ///< Hello accepted
    bool closing = false;   ///< refused or kicked; everything it sends is ignored
    bool inLobby = false;
    bool claiming = false;  ///< a room of its own is being claimed in the shared directory
    std::string name;
    Room* room = nullptr;
    net::ActorNumber actor = 0;

    TokenBucket messages;
    TokenBucket bytes;
    std::uint32_t dropped = 0;  ///< messages dropped by the rate limit in the current window
    std::uint32_t strikes = 0;

    Clock::time_point connectedAt;
    Clock::time_point lastHeard;
    Clock::duration stalledAtHeard{};  ///< the server's stall total when last heard
    Clock::time_point lastRequest;     ///< last message other than a keep-alive
    Clock::duration stalledAtRequest{};
    Clock::time_point floodWindow;
    Clock::time_point closingSince{};

    std::optional<TokenBucket> roomActions;  ///< lobby and room changes
    std::deque<net::ViewId> replay;          ///< cached objects still to send after a join
    bool limitLogged = false;                ///< an object-limit refusal was logged
};

}  // namespace drav::netserver
