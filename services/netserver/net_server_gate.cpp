// The cookie exchange in front of ENet's handshake, and room for newcomers on a full server.
#include "services/netserver/net_server.h"

#include "platform/net/connect_cookie.h"

#include "services/eventlog/event_line.h"

#include <spdlog/spdlog.h>

namespace drav::netserver {

// ENet's intercept callback carries no user pointer, so Intercept finds its server here; being
// thread-local, the value cannot mix up servers serviced on different threads.
thread_local NetServer* NetServer::tServicing_ = nullptr;

int NetServer::Intercept(ENetHost* host, ENetEvent*) {
    NetServer* server = tServicing_;
    // Returning 0 hands the datagram on to ENet, while 1 tells it the datagram has been dealt
    // with.
    if (!server || server->host_ != host) return 0;
    return server->Screen();
}

int NetServer::Screen() {
    const ENetAddress& from = host_->receivedAddress;
    const std::span<const std::uint8_t> datagram(host_->receivedData, host_->receivedDataLength);
    const auto now = Clock::now();
    bool connect = false;
    switch (ScreenDatagram(gate_, datagram, from.host, now, connect)) {
        case Screening::Pass:
            // Room has to be made before the return, because ENet then handles the connect itself
            // and needs a disconnected slot for it.
            if (connect) MakeRoomForNewcomer(now);
            return 0;
        case Screening::Answer: {
            // The nonce is dereferenced unchecked, so Answer must only be returned for a datagram
            // that parses as a cookie request.
            const auto nonce = net::ReadCookieRequest(datagram);
            const net::CookieReply reply = net::MakeCookieReply(*nonce, gate_.Mint(from.host, now));
            ENetBuffer buffer;
            buffer.data = const_cast<std::uint8_t*>(reply.data());
            buffer.dataLength = reply.size();
            // The reply goes straight out on the socket, so asking for a cookie takes up no peer
            // slot.
            enet_socket_send(host_->socket, &from, &buffer, 1);
            ++stats_.cookies;
            return 1;
        }
        case Screening::Drop:
            ++stats_.screened;
            figures_.Refused("no_cookie");
            return 1;
    }
    return 1;
}

// A newcomer who proved its address finds the peer table full: the oldest half-open
// handshake, or else the client outside any room that has asked for nothing the longest,
// gives up its slot.
void NetServer::MakeRoomForNewcomer(Clock::time_point now) {
    ENetPeer* oldestHandshake = nullptr;
    Clock::time_point handshakeSince = Clock::time_point::max();
    for (std::size_t i = 0; i < host_->peerCount; ++i) {
        ENetPeer& peer = host_->peers[i];
        if (peer.state == ENET_PEER_STATE_DISCONNECTED) return;  // a slot is free
        if (peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT && peer.data == nullptr) {
            // A handshake with no recorded start counts as starting now: it loses to one with an
            // earlier time but can still be chosen when it is the only one.
            const Clock::time_point since =
                handshakeSince_[i] == Clock::time_point{} ? now : handshakeSince_[i];
            if (since < handshakeSince) oldestHandshake = &peer, handshakeSince = since;
        }
    }
    if (oldestHandshake) {
        // The slot's start time is cleared so that the next connection there is not judged by this
        // one's age.
        handshakeSince_[static_cast<std::size_t>(oldestHandshake - host_->peers)] = {};
        enet_peer_reset(oldestHandshake);
        ++stats_.evicted;
        return;
    }
    Session* idlest = nullptr;
    for (auto& [id, session] : sessions_) {
        Session& s = *session;
        if (s.room || s.closing) continue;
        if (!idlest || s.lastRequest < idlest->lastRequest) idlest = &s;
    }
    // With evictIdleAfterMs at 5000, a client idle for 4999 ms keeps its slot and one idle for
    // 5000 ms can lose it.
    if (!idlest || now - idlest->lastRequest < std::chrono::milliseconds(config_.evictIdleAfterMs))
        return;
    eventlog::Warn(eventlog::EventLine("evicted_for_newcomer")
                       .Field("peer", idlest->id)
                       .Field("address", idlest->address)
                       .Field("name", idlest->name)
                       .Field("reason", "the server is full"));
    ENetPeer* peer = idlest->peer;
    // ENet raises no disconnect event for enet_peer_disconnect_now, so the session has to be
    // dropped here.
    Forget(*idlest);
    enet_peer_disconnect_now(peer, static_cast<enet_uint32>(net::RefusalCode::ServerFull));
    ++stats_.evicted;
}

}  // namespace drav::netserver
