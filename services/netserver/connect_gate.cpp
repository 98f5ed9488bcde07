#include "services/netserver/connect_gate.h"

#include "platform/net/connect_cookie.h"

#include <enet/enet.h>

#include <cstddef>
#include <random>

namespace drav::netserver {

namespace {

std::uint64_t Rotl(std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

// SipHash-2-4 of one 16-byte message: a keyed hash made for short inputs, so that without
// the key no one can compute or predict a cookie.
std::uint64_t SipHash(const std::array<std::uint64_t, 2>& key, std::uint64_t m0, std::uint64_t m1) {
    std::uint64_t v0 = key[0] ^ 0x736f6d6570736575ull, v1 = key[1] ^ 0x646f72616e646f6dull;
    std::uint64_t v2 = key[0] ^ 0x6c7967656e657261ull, v3 = key[1] ^ 0x7465646279746573ull;
    const auto round = [&] {
        v0 += v1, v1 = Rotl(v1, 13), v1 ^= v0, v0 = Rotl(v0, 32);
        v2 += v3, v3 = Rotl(v3, 16), v3 ^= v2;
        v0 += v3, v3 = Rotl(v3, 21), v3 ^= v0;
        v2 += v1, v1 = Rotl(v1, 17), v1 ^= v2, v2 = Rotl(v2, 32);
    };
    const std::uint64_t last = std::uint64_t{16} << 56;
    for (const std::uint64_t m : {m0, m1, last}) {
        v3 ^= m;
        round(), round();
        v0 ^= m;
    }
    v2 ^= 0xff;
    round(), round(), round(), round();
    return v0 ^ v1 ^ v2 ^ v3;
}

std::uint16_t Read16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

}  // namespace

ConnectGate::ConnectGate(Clock::duration window) : window_(window) {
    std::random_device random;
    for (auto& k : key_) k = (std::uint64_t{random()} << 32) ^ random();
}

std::uint32_t ConnectGate::Hash(std::uint32_t host, std::uint64_t window) const {
    const std::uint64_t h = SipHash(key_, host, window);
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

std::uint32_t ConnectGate::Mint(std::uint32_t host, Clock::time_point now) const {
    return Hash(host, static_cast<std::uint64_t>(now.time_since_epoch() / window_));
}

bool ConnectGate::Check(std::uint32_t host, std::uint32_t cookie, Clock::time_point now) const {
    const auto window = static_cast<std::uint64_t>(now.time_since_epoch() / window_);
    return cookie == Hash(host, window) || (window > 0 && cookie == Hash(host, window - 1));
}

Screening ScreenDatagram(const ConnectGate& gate, std::span<const std::uint8_t> datagram,
                         std::uint32_t host, ConnectGate::Clock::time_point now, bool& connect) {
    connect = false;
    if (net::IsCookieDatagram(datagram)) {
        return net::ReadCookieRequest(datagram) ? Screening::Answer : Screening::Drop;
    }
    // ENet's header: a 16-bit word of flags, session and peer id, then the send time when
    // flagged. Traffic for an assigned peer id is ENet's to check (it matches the sender).
    if (datagram.size() < 2) return Screening::Drop;
    const std::uint16_t word = Read16(datagram.data());
    const std::uint16_t peerId =
        word & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
    if (peerId != ENET_PROTOCOL_MAXIMUM_PEER_ID) return Screening::Pass;
    // Aimed at no peer: only a connection request may pass, and only with a good cookie.
    if (word & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) return Screening::Drop;
    const std::size_t header = (word & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? 4 : 2;
    if (datagram.size() < header + sizeof(ENetProtocolConnect)) return Screening::Drop;
    const std::uint8_t* command = datagram.data() + header;
    if ((command[0] & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT)
        return Screening::Drop;
    const std::uint8_t* data = command + offsetof(ENetProtocolConnect, data);
    const std::uint32_t cookie = (std::uint32_t{data[0]} << 24) | (std::uint32_t{data[1]} << 16) |
                                 (std::uint32_t{data[2]} << 8) | std::uint32_t{data[3]};
    if (!gate.Check(host, cookie, now)) return Screening::Drop;
    connect = true;
    return Screening::Pass;
}

}  // namespace drav::netserver
