#pragma once

// Two real ENet hosts on loopback for the link tests: a receiver on a port of its own
// choosing and a sender connecting to it, both destroyed with the pair.
#include "platform/net/enet_runtime.h"

#include <enet/enet.h>

#include <cstddef>

namespace drav::net::test {

struct LoopbackHosts {
    explicit LoopbackHosts(std::size_t channels) {
        if (!enet.Ok()) return;
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = 0;
        receiver = enet_host_create(&address, 1, channels, 0, 0);
        sender = enet_host_create(nullptr, 1, channels, 0, 0);
        if (!receiver || !sender) return;
        enet_socket_get_address(receiver->socket, &address);
        link = enet_host_connect(sender, &address, channels, 0);
    }
    ~LoopbackHosts() {
        if (sender) enet_host_destroy(sender);
        if (receiver) enet_host_destroy(receiver);
    }
    LoopbackHosts(const LoopbackHosts&) = delete;
    LoopbackHosts& operator=(const LoopbackHosts&) = delete;

    /// The pair is up and the sender's link to the receiver is on its way.
    bool Ok() const { return link != nullptr; }

    EnetRuntime enet;
    ENetHost* receiver = nullptr;
    ENetHost* sender = nullptr;
    ENetPeer* link = nullptr;  ///< The sender's peer for the receiver.
};

}  // namespace drav::net::test
