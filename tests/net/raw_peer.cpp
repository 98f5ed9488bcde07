/*
 * Drives an ENet client by hand for tests that need control over the exact bytes sent. The
 * constructor obtains connect data and starts the connection, but nothing arrives until Pump runs;
 * Pump turns ENet events into the flags and the `received` list. The waiting methods send a
 * request and then pump until First finds an answer in that list. Nothing here empties `received`,
 * so an old answer also satisfies a later wait. Log in before entering a room or redeeming a
 * ticket, because ENet refuses packets on a peer that is not connected.
 */
#include "tests/net/raw_peer.h"

#include "platform/net/connect_cookie.h"
#include "platform/net/net_defaults.h"

#include <chrono>
#include <thread>

namespace drav::net::test {

// Uses a plain datagram socket with no ENet host. Up to 4 attempts of 250 ms each give the limit
// of about a second, and the same request is sent each time.
std::optional<std::uint32_t> FetchCookie(std::uint16_t port, const std::string& from) {
    ENetSocket socket = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    if (socket == ENET_SOCKET_NULL) return std::nullopt;
    ENetAddress local{};
    enet_address_set_host_ip(&local, from.c_str());
    // Port 0 in `local` lets the system pick a free port.
    enet_socket_bind(socket, &local);
    ENetAddress server{};
    enet_address_set_host_ip(&server, "127.0.0.1");
    server.port = port;
    std::optional<std::uint32_t> cookie;
    const CookieRequest request = MakeCookieRequest(0x5eed);
    for (int attempt = 0; attempt < 4 && !cookie; ++attempt) {
        ENetBuffer out;
        out.data = const_cast<std::uint8_t*>(request.data());
        out.dataLength = request.size();
        enet_socket_send(socket, &server, &out, 1);
        // Reset on each pass, because enet_socket_wait overwrites it with what actually happened.
        enet_uint32 wait = ENET_SOCKET_WAIT_RECEIVE;
        // A timeout returns 0 with the receive flag cleared, so both the result and the flag have
        // to be checked.
        if (enet_socket_wait(socket, &wait, 250) != 0 || !(wait & ENET_SOCKET_WAIT_RECEIVE))
            continue;
        std::uint8_t data[64];
        ENetBuffer in;
        in.data = data;
        in.dataLength = sizeof data;
        ENetAddress sender{};
        const int got = enet_socket_receive(socket, &sender, &in, 1);
        if (got <= 0) continue;
        // A datagram that is not a cookie reply leaves `cookie` empty, and the loop asks again.
        if (const auto reply = ReadCookieReply({data, static_cast<std::size_t>(got)}))
            cookie = reply->cookie;
    }
    enet_socket_destroy(socket);
    return cookie;
}

RawPeer::RawPeer(std::uint16_t port, std::optional<std::uint32_t> connectData,
                 const std::string& from) {
    // A failed fetch falls back to 0 and still tries to connect. Passing 0 explicitly is
    // different: it skips the fetch.
    if (!connectData) connectData = FetchCookie(port, from).value_or(0);
    ENetAddress local{};
    enet_address_set_host_ip(&local, from.c_str());
    host_ = enet_host_create(&local, 1, kChannelCount, 0, 0);
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = port;
    // This only begins the handshake; `connected` is set when Pump sees the connect event.
    if (host_) peer_ = enet_host_connect(host_, &address, kChannelCount, *connectData);
}

RawPeer::~RawPeer() {
    // Sends the notice at once, so the server need not wait for a timeout to drop this peer.
    if (peer_ && connected && !disconnected) enet_peer_disconnect_now(peer_, 0);
    if (host_) enet_host_destroy(host_);
}

void RawPeer::SendBytes(const Bytes& bytes, Channel channel, bool reliable) {
    if (!peer_ || disconnected) return;
    ENetPacket* packet =
        enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    // ENet owns the packet only if the send succeeds; after a refusal it is still ours to free.
    if (enet_peer_send(peer_, static_cast<enet_uint8>(channel), packet) < 0)
        enet_packet_destroy(packet);
    enet_host_flush(host_);
}

void RawPeer::Send(const ClientMessage& message) {
    // State batches go unreliably on the stream channel, everything else reliably.
    const bool stream = std::holds_alternative<StateBatch>(message);
    SendBytes(Encode(message), stream ? Channel::Stream : Channel::Reliable, !stream);
}

void RawPeer::Pump() {
    ENetEvent event;
    while (host_ && enet_host_service(host_, &event, 0) > 0) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                connected = true;
                break;
            case ENET_EVENT_TYPE_RECEIVE: {
                auto decoded = DecodeServerMessage({event.packet->data, event.packet->dataLength});
                if (decoded.message) {
                    // Has to come before the move below, because `joined` points into the decoded
                    // message.
                    if (const auto* joined = std::get_if<RoomJoined>(&*decoded.message)) {
                        actor = joined->actor;
                        nextViewId = joined->firstViewId;
                    }
                    received.push_back(std::move(*decoded.message));
                }
                enet_packet_destroy(event.packet);
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT:
                disconnected = true;
                break;
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
}

// 2500 rounds with 2 ms pauses make about 5 s. The condition is tested before sleeping, so an
// answer already here returns at once.
bool RawPeer::PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 2500; ++i) {
        Pump();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

bool RawPeer::WaitConnected() {
    // A disconnect ends the wait early, so a refused connection does not use up the full time.
    return PumpUntil([&] { return connected || disconnected; }) && connected;
}

bool RawPeer::Login(const std::string& name) {
    if (!WaitConnected()) return false;
    Send(Hello{kProtocolVersion, kDefaultAppId, kDefaultAppVersion, name});
    return PumpUntil([&] { return First<Welcome>() != nullptr || disconnected; }) && !disconnected;
}

bool RawPeer::EnterRoom(const std::string& room) {
    Send(JoinRoom{room});
    return PumpUntil(
               [&] { return First<RoomJoined>() != nullptr || First<RoomFailed>() != nullptr; }) &&
           First<RoomJoined>() != nullptr;
}

// True for a refusal as well as a join, unlike EnterRoom; the caller looks in `received` to tell
// them apart.
bool RawPeer::RedeemTicket(const std::string& ticket) {
    Send(Redeem{ticket});
    return PumpUntil(
        [&] { return First<RoomJoined>() != nullptr || First<RoomFailed>() != nullptr; });
}

}  // namespace drav::net::test
