/*
 * Leaves a loopback server with connection requests whose handshakes stay unfinished. Each ENet
 * host sends its connect and is never serviced afterwards, so the replies wait in its socket until
 * Drain reads them raw and counts them. The hosts stay open until the destructor frees them.
 */
#include "tests/net/half_open_requests.h"

#include "platform/net/protocol.h"

#include <enet/enet.h>

namespace drav::net::test {

HalfOpenRequests::HalfOpenRequests(std::uint16_t port, const std::vector<std::string>& from,
                                   std::uint32_t data, int perAddress) {
    ENetAddress server{};
    enet_address_set_host_ip(&server, "127.0.0.1");
    server.port = port;
    for (const std::string& address : from) {
        ENetAddress local{};
        enet_address_set_host_ip(&local, address.c_str());
        for (int i = 0; i < perAddress; ++i) {
            ENetHost* host = enet_host_create(&local, 1, kChannelCount, 0, 0);
            if (!host) continue;
            enet_host_connect(host, &server, kChannelCount, data);
            // Flushing sends the queued connect without reading the socket. Servicing the host
            // instead would answer the server's reply and take the handshake further.
            enet_host_flush(host);
            sent_ += host->totalSentData;
            hosts_.push_back(host);
        }
    }
}

HalfOpenRequests::~HalfOpenRequests() {
    for (ENetHost* host : hosts_) enet_host_destroy(host);
}

std::size_t HalfOpenRequests::Drain() {
    for (ENetHost* host : hosts_) {
        std::uint8_t buffer[2048];
        ENetBuffer in;
        in.data = buffer;
        in.dataLength = sizeof buffer;
        ENetAddress sender{};
        int got = 0;
        while ((got = enet_socket_receive(host->socket, &sender, &in, 1)) > 0) {
            back_ += static_cast<std::size_t>(got);
            ++packets_;
        }
    }
    return back_;
}

}  // namespace drav::net::test
