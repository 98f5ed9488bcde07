/*
 * Runs a room server on one ENet host, driven by repeated RunOnce calls. Each call services the
 * socket, passes the events to Dispatch and then does the timed work: replays, housekeeping, the
 * cluster step and room-list pushes. sessions_ owns the Session objects and each peer's data
 * pointer leads to its own; Kick only marks a session as closing and queues the disconnect, while
 * Forget erases it once the peer is gone. Start has to succeed before RunOnce, which uses host_
 * without testing it. ServiceHost adds up the server's own stalls in stalled_, and the deadlines
 * on a client's silence subtract them.
 */
#include "services/netserver/net_server.h"

#include "platform/net/resend_wait.h"
#include "services/eventlog/event_line.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace drav::netserver {

namespace {

constexpr std::size_t kEnetMaxPacket = 8192;            // ENet drops anything larger unread
constexpr std::size_t kEnetMaxWaitingData = 64 * 1024;  // per-peer reassembly buffer
constexpr auto kHousekeepingEvery = std::chrono::milliseconds(100);
// How long a closing peer has to acknowledge the disconnect before Housekeeping resets it.
constexpr auto kClosingGrace = std::chrono::seconds(3);
// Caps the events of one RunOnce, so that a flood of messages cannot hold off replays, timeouts
// and pushes; the rest wait in ENet's queue for the next call.
constexpr int kEventsPerRound = 4096;
// Time between two socket reads beyond this is the server's own stall, not the peers'
// silence: deadlines that measure a peer's silence leave it out.
constexpr auto kStallSlack = std::chrono::milliseconds(250);

// Covers the states of an incoming connection up to the connect event. ENET_PEER_STATE_CONNECTING
// is left out because it belongs to connections a host opens itself.
bool InHandshake(const ENetPeer& peer) {
    return peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT ||
           peer.state == ENET_PEER_STATE_CONNECTION_PENDING ||
           peer.state == ENET_PEER_STATE_CONNECTION_SUCCEEDED;
}

std::string AddressText(const ENetAddress& address) {
    // Starts as "?" so that the log has something to show if the address cannot be turned into
    // text.
    char ip[64] = "?";
    enet_address_get_host_ip(&address, ip, sizeof ip);
    return std::string(ip) + ":" + std::to_string(address.port);
}

net::Channel ChannelOf(const net::ServerMessage& message) {
    return std::holds_alternative<net::StateRelay>(message) ? net::Channel::Stream
                                                            : net::Channel::Reliable;
}

ENetPacket* MakePacket(const net::Bytes& bytes, net::Channel channel) {
    const enet_uint32 flags = channel == net::Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
    // enet_packet_create copies the bytes with these flags, so the caller's buffer may go away at
    // once. Without the reliable flag a lost packet is not sent again.
    return enet_packet_create(bytes.data(), bytes.size(), flags);
}

}  // namespace

// rooms_ reads the limit from config_, because the parameter has been moved from by then. Members
// are initialised in the order the class declares them, so config_ has to be declared before
// rooms_.
NetServer::NetServer(ServerConfig config) : config_(std::move(config)), rooms_(config_.maxRooms) {}

NetServer::~NetServer() {
    // Gives up only this server's own reference to the cached list. If some peer's queue still
    // holds the packet, the count stays above zero and enet_host_destroy frees it while emptying
    // the queues.
    if (roomListPacket_ && --roomListPacket_->referenceCount == 0)
        enet_packet_destroy(roomListPacket_);
    if (host_) enet_host_destroy(host_);
}

bool NetServer::Start() {
    if (!enet_.Ok()) return false;
    ENetAddress address{};
    // Tries the text as a numeric address first and looks it up as a host name only if that fails.
    if (enet_address_set_host_ip(&address, config_.bindAddress.c_str()) != 0 &&
        enet_address_set_host(&address, config_.bindAddress.c_str()) != 0) {
        eventlog::Error(eventlog::EventLine("start_failed")
                            .Field("reason", "bind address does not resolve")
                            .Field("bind", config_.bindAddress));
        return false;
    }
    address.port = config_.port;
    host_ = enet_host_create(&address, config_.maxPeers, net::kChannelCount,
                             config_.incomingBandwidth, config_.outgoingBandwidth);
    if (!host_) {
        eventlog::Error(eventlog::EventLine("start_failed")
                            .Field("reason", "cannot listen")
                            .Field("bind", config_.bindAddress)
                            .Field("port", config_.port));
        return false;
    }
    // ENet's own defaults allow 32 MB packets and 4095 peers per address; ours are small.
    // No range coder is installed, so compressed packets are never expanded here.
    host_->maximumPacketSize = kEnetMaxPacket;
    host_->maximumWaitingData = kEnetMaxWaitingData;
    host_->duplicatePeers = config_.maxPeersPerAddress;
    // Every raw datagram passes the cookie gate before ENet may give it a peer slot.
    host_->intercept = &NetServer::Intercept;
    // One entry per ENet peer slot, under the same index as host_->peers; a zero time means no
    // handshake is being timed there.
    handshakeSince_.assign(host_->peerCount, Clock::time_point{});
    // A busy room server must ride out a few milliseconds off the CPU without the kernel
    // dropping datagrams (each drop costs a reliable resend much later). The kernel caps
    // the size at net.core.rmem_max / wmem_max.
    enet_socket_set_option(host_->socket, ENET_SOCKOPT_RCVBUF,
                           static_cast<int>(config_.socketBufferBytes));
    enet_socket_set_option(host_->socket, ENET_SOCKOPT_SNDBUF,
                           static_cast<int>(config_.socketBufferBytes));
    // Asks the socket for its port, since a configured port of 0 lets the system choose one.
    ENetAddress bound{};
    enet_socket_get_address(host_->socket, &bound);
    port_ = bound.port;
    if (!StartCluster()) return false;
    eventlog::Info(eventlog::EventLine("listening")
                       .Field("bind", config_.bindAddress)
                       .Field("port", port_)
                       .Field("app_id", config_.appId)
                       .Field("max_peers", config_.maxPeers)
                       .Field("max_peers_per_address", config_.maxPeersPerAddress)
                       .Field("lobby", serverId_.empty() ? "own" : "shared"));
    return true;
}

int NetServer::RunOnce(std::uint32_t waitMs) {
    // One ENet cycle (send what is queued, read what arrived) and then only the events it
    // produced: each cycle walks ENet's whole peer table, so cycles are kept few.
    ENetEvent event;
    int handled = 0;
    int result = ServiceHost(&event, waitMs);
    while (result > 0 && handled < kEventsPerRound) {
        Dispatch(event);
        ++handled;
        // Takes only events ENet has already queued and does not touch the socket. Zero means
        // there are none left and a negative value is an error; both end the loop.
        result = enet_host_check_events(host_, &event);
    }
    ++stats_.cycles;
    // Comes after the events, so a client that joined in this round gets its first objects queued
    // now; they leave with the next service cycle.
    SendReplays();
    const auto now = Clock::now();
    if (now - lastHousekeeping_ >= kHousekeepingEvery) Housekeeping(now);
    ClusterStep(now);
    PushRoomLists(now);
    figures_.connections.Set(static_cast<double>(sessions_.size()));
    figures_.rooms.Set(static_cast<double>(rooms_.Count()));
    // Measured from the end of the last socket read, so the figure shows the work of the round and
    // not the time spent waiting for datagrams.
    figures_.tick.Record(std::chrono::duration<double>(Clock::now() - lastRead_).count());
    return handled;
}

int NetServer::ServiceHost(ENetEvent* event, std::uint32_t waitMs) {
    const auto before = Clock::now();
    // A gap of 400 ms since the last read adds 150 ms to stalled_, the part beyond the slack. The
    // first call has no earlier read to measure from and is skipped.
    if (lastRead_ != Clock::time_point{} && before - lastRead_ > kStallSlack)
        stalled_ += before - lastRead_ - kStallSlack;
    NetServer* outer = tServicing_;
    // ENet's intercept callback gets no user pointer, so the server being serviced is noted here
    // for the length of the call. The earlier value is put back afterwards, so a nested call does
    // not lose it.
    tServicing_ = this;
    const int result = enet_host_service(host_, event, waitMs);
    tServicing_ = outer;
    lastRead_ = Clock::now();
    // A stop while waiting inside the cycle (a descheduled or suspended process) is a stall
    // too: the peers' datagrams sat unread in the socket all that time.
    const auto inside = lastRead_ - before;
    // With a wait of 10 ms, up to 260 ms counts as normal; a cycle that took 1000 ms adds 740 ms
    // to stalled_.
    const auto expected = std::chrono::milliseconds(waitMs) + kStallSlack;
    if (inside > expected) stalled_ += inside - expected;
    return result;
}

void NetServer::Run(const std::atomic<bool>& stop) {
    while (!stop.load()) RunOnce(10);
    Shutdown();
}

void NetServer::StopTakingRooms() {
    // A repeated call changes nothing, so the drain is announced once.
    if (!takingRooms_) return;
    takingRooms_ = false;
    directoryDirty_ = true;
    eventlog::Info(eventlog::EventLine("draining").Field("rooms", rooms_.Count()));
}

void NetServer::Shutdown() {
    if (!host_) return;
    // Kick marks sessions and leaves them in sessions_, so the map does not change under this
    // loop.
    for (auto& [id, session] : sessions_)
        Kick(*session, net::RefusalCode::ShuttingDown, "server shutting down");
    enet_host_flush(host_);
    ENetEvent event;
    const auto until = Clock::now() + std::chrono::milliseconds(300);
    // Each acknowledged disconnect arrives as an event that ends in Forget, which shrinks
    // sessions_. Clients that do not answer within 300 ms are not waited for.
    while (!sessions_.empty() && Clock::now() < until) {
        if (ServiceHost(&event, 10) > 0) Dispatch(event);
    }
    if (cluster_) cluster_->Stop();  // out of the directory at once, rather than at its expiry
    eventlog::Info(eventlog::EventLine("stopped")
                       .Field("messages_in", stats_.received)
                       .Field("packets_out", stats_.relayed)
                       .Field("rejected", stats_.rejected)
                       .Field("peers_closed", stats_.kicked)
                       .Field("handovers", stats_.handovers)
                       .Field("cycles", stats_.cycles));
}

void NetServer::Dispatch(const ENetEvent& event) {
    switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            OnConnect(event.peer, event.data);
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            // With this event ENet hands over ownership of the packet; OnReceive frees it on every
            // path.
            OnReceive(event.peer, event.channelID, event.packet);
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            OnDisconnect(event.peer);
            break;
        case ENET_EVENT_TYPE_NONE:
            break;
    }
}

std::size_t NetServer::PendingFrom(std::uint32_t host) const {
    return static_cast<std::size_t>(
        std::count_if(sessions_.begin(), sessions_.end(), [host](const auto& entry) {
            // Sessions already closing are not counted, so clients being turned away do not use up
            // the allowance of their address.
            const Session& s = *entry.second;
            return !s.welcomed && !s.closing && s.host == host;
        }));
}

void NetServer::OnConnect(ENetPeer* peer, std::uint32_t data) {
    const std::string address = AddressText(peer->address);
    const auto now = Clock::now();
    // Refused connection attempts cost no session; their log lines are limited to one a
    // second so that a flood of attempts cannot flood the log either.
    auto refuse = [&](net::RefusalCode code, const std::string& why) {
        ++refusedConnects_;
        // Attempts that go unlogged still raise refusedConnects_, so the next line shows how many
        // there have been in all.
        if (now - lastRefusalLog_ >= std::chrono::seconds(1)) {
            eventlog::Warn(eventlog::EventLine("connect_refused")
                               .Field("address", address)
                               .Field("reason", why)
                               .Field("refused_in_all", refusedConnects_));
            lastRefusalLog_ = now;
        }
        // Frees the peer slot immediately and raises no disconnect event, which fits a peer that
        // never got a Session.
        enet_peer_disconnect_now(peer, static_cast<enet_uint32>(code));
        ++stats_.kicked;
        figures_.Refused("pending_limit");
    };
    (void)data;  // the connect cookie, checked before ENet accepted the connection
    // The new peer has no session yet and is not part of the count: with a limit of 4, the fifth
    // waiting connection is refused.
    if (PendingFrom(peer->address.host) >= config_.maxPendingPerAddress) {
        return refuse(net::RefusalCode::ServerFull,
                      std::to_string(config_.maxPendingPerAddress) +
                          " connections from this address have not said hello yet");
    }
    // The 0 keeps ENet's default resend limit. With peerTimeoutMs at 10000, a peer that
    // acknowledges nothing can be dropped from 5000 ms on if its resend waits have passed that
    // limit, and is dropped at 10000 ms regardless. The minimum is kept at 1 or more because ENet
    // takes 0 to mean its own default.
    enet_peer_timeout(peer, 0, std::max<std::uint32_t>(config_.peerTimeoutMs / 2, 1),
                      config_.peerTimeoutMs);
    net::KeepStreamsFlowing(peer);
    const std::uint32_t id = nextSessionId_++;
    auto session =
        std::make_unique<Session>(id, peer, address, peer->address.host,
                                  TokenBucket(config_.messagesPerSecond, config_.messageBurst, now),
                                  TokenBucket(config_.bytesPerSecond, config_.byteBurst, now), now);
    session->roomActions.emplace(config_.roomActionsPerSecond, config_.roomActionBurst, now);
    // Starts from the current total, so that stalls from before this connection do not lengthen
    // its deadlines.
    session->stalledAtHeard = session->stalledAtRequest = stalled_;
    // A plain pointer to an object sessions_ is about to own. Moving the unique_ptr does not move
    // the Session, so the pointer holds until Forget clears it.
    peer->data = session.get();
    sessions_.emplace(id, std::move(session));
    eventlog::Debug(
        eventlog::EventLine("peer_connected").Field("peer", id).Field("address", address));
}

void NetServer::OnReceive(ENetPeer* peer, std::uint8_t channel, ENetPacket* packet) {
    // Frees the packet on each of the many returns below. The decoder reads straight from the
    // packet's data, so the packet has to live until the function ends.
    struct PacketGuard {
        ENetPacket* p;
        ~PacketGuard() { enet_packet_destroy(p); }
    } guard{packet};
    auto* session = static_cast<Session*>(peer->data);
    if (!session || session->closing) return;
    Session& s = *session;
    const auto now = Clock::now();
    const std::size_t size = packet->dataLength;
    const bool stream = channel == static_cast<std::uint8_t>(net::Channel::Stream);
    const std::size_t limit = stream ? net::kMaxStreamBytes : net::kMaxReliableBytes;
    // Size is tested before the rate limits and the decoder, so an oversized message closes the
    // peer even when it is within its rate.
    if (size > limit) {
        ++stats_.rejected;
        return Kick(s, net::RefusalCode::Malformed,
                    "oversized message of " + std::to_string(size) + " bytes");
    }
    // Drops are counted in windows of at least a second. The first message after a window ends
    // reports the old count, so a flood gives about one log line a second.
    if (now - s.floodWindow >= std::chrono::seconds(1)) {
        if (s.dropped > 0)
            eventlog::Warn(eventlog::EventLine("rate_limited")
                               .Field("peer", s.id)
                               .Field("address", s.address)
                               .Field("dropped", s.dropped));
        s.dropped = 0;
        s.floodWindow = now;
    }
    // If the message bucket is empty the byte bucket is not charged. In the other order of
    // failure, the message token is spent even though the bytes are refused.
    if (!s.messages.Take(1, now) || !s.bytes.Take(static_cast<double>(size), now)) {
        ++stats_.rejected;
        figures_.Refused("rate_limit");
        // Single drops are forgiven. At a limit of 50 messages per second, the 51st drop within
        // one window closes the peer.
        if (++s.dropped > config_.messagesPerSecond) {
            Kick(s, net::RefusalCode::Flooding, "sending far above the message rate limit");
        }
        return;
    }
    auto decoded = net::DecodeClientMessage({packet->data, size});
    if (!decoded.message) {
        ++stats_.rejected;
        return Kick(s, net::RefusalCode::Malformed,
                    "malformed message of " + std::to_string(size) +
                        " bytes: " + std::string(decoded.error));
    }
    // Holds in both directions: a StateBatch must come on the stream channel, and anything else
    // must not.
    if (std::holds_alternative<net::StateBatch>(*decoded.message) != stream) {
        ++stats_.rejected;
        return Kick(s, net::RefusalCode::Malformed, "message on the wrong channel");
    }
    // Set only once a message has passed the limits and decoded, so dropped traffic does not count
    // as a sign of life.
    s.lastHeard = now;
    s.stalledAtHeard = stalled_;
    // A keep-alive proves that the client is there but asks for nothing, so it does not put off
    // the deadline for idling outside a room.
    if (!std::holds_alternative<net::KeepAlive>(*decoded.message)) {
        s.lastRequest = now;
        s.stalledAtRequest = stalled_;
    }
    ++stats_.received;
    figures_.messagesIn.Add();
    figures_.bytesIn.Add(size);
    Handle(s, *decoded.message);
}

void NetServer::OnDisconnect(ENetPeer* peer) {
    auto* session = static_cast<Session*>(peer->data);
    if (!session) return;
    eventlog::Info(eventlog::EventLine("peer_disconnected")
                       .Field("peer", session->id)
                       .Field("address", session->address)
                       .Field("name", session->name));
    Forget(*session);
}

// Ends a session's life: session is destroyed by the erase at the end, and no caller may touch it
// afterwards.
void NetServer::Forget(Session& session) {
    LeaveRoom(session);
    if (host_) {
        // The peer's distance from the start of ENet's array is its slot number. Clearing the
        // entry keeps the slot's next user from inheriting an old start time.
        const std::size_t slot = static_cast<std::size_t>(session.peer - host_->peers);
        if (slot < handshakeSince_.size()) handshakeSince_[slot] = {};
    }
    session.peer->data = nullptr;
    sessions_.erase(session.id);
}

void NetServer::Kick(Session& s, net::RefusalCode code, const std::string& text) {
    // A second Kick does nothing, so one close is logged and counted once, under its first reason.
    if (s.closing) return;
    eventlog::Warn(eventlog::EventLine("peer_closed")
                       .Field("peer", s.id)
                       .Field("address", s.address)
                       .Field("name", s.name)
                       .Field("code", net::RefusalName(code))
                       .Field("reason", text));
    // Queued before the disconnect below, because ENet takes no more packets for a peer once its
    // disconnect has been asked for.
    Send(s, net::Refusal{code, net::CleanText(text, net::kMaxTextBytes)});
    LeaveRoom(s);
    s.inLobby = false;
    // From here on OnReceive discards what the client sends and Broadcast passes it over. The
    // session itself stays until the disconnect event, or until Housekeeping gives up on it.
    s.closing = true;
    s.closingSince = Clock::now();
    // Lets the packets already queued, the refusal among them, go out before the connection
    // closes.
    enet_peer_disconnect_later(s.peer, static_cast<enet_uint32>(code));
    ++stats_.kicked;
    figures_.Closed(code);
}

void NetServer::Strike(Session& s, const std::string& what) {
    ++stats_.rejected;
    figures_.Refused("refused_request");
    ++s.strikes;
    eventlog::Warn(eventlog::EventLine("request_refused")
                       .Field("peer", s.id)
                       .Field("address", s.address)
                       .Field("request", what)
                       .Field("strike", s.strikes)
                       .Field("max_strikes", config_.maxStrikes));
    // Strikes are counted first and compared after, so with a limit of 5 the fifth refused request
    // closes the peer.
    if (s.strikes >= config_.maxStrikes)
        Kick(s, net::RefusalCode::Misbehaving, "too many refused requests");
}

void NetServer::Housekeeping(Clock::time_point now) {
    lastHousekeeping_ = now;
    const auto hello = std::chrono::milliseconds(config_.helloTimeoutMs);
    const auto idle = std::chrono::milliseconds(config_.idleTimeoutMs);
    const auto lobbyIdle = std::chrono::milliseconds(config_.lobbyIdleTimeoutMs);
    // Collected first and forgotten after the loop, since Forget erases from sessions_ and would
    // break the iteration.
    std::vector<Session*> overdue;
    for (auto& [id, session] : sessions_) {
        Session& s = *session;
        // Every 100 ms is soon enough: a bounded wait is at least 250 ms, and a wait that
        // ENet doubled at a resend is bounded again before it runs out.
        net::BoundResendWaits(*s.peer);
        if (s.closing) {
            if (now - s.closingSince > kClosingGrace) overdue.push_back(&s);
        } else if (!s.welcomed && Unheard(s, now) > hello) {
            Kick(s, net::RefusalCode::IdleTimeout,
                 "no hello within " + std::to_string(config_.helloTimeoutMs) + " ms");
        } else if (s.welcomed && Unheard(s, now) > idle) {
            Kick(s, net::RefusalCode::IdleTimeout,
                 "silent for " + std::to_string(config_.idleTimeoutMs) + " ms");
        } else if (s.welcomed && !s.room &&
                   (now - s.lastRequest) - (stalled_ - s.stalledAtRequest) > lobbyIdle) {
            // Measured from the last request rather than the last message, with the server's
            // stalls taken off in the same way as in Unheard.
            Kick(s, net::RefusalCode::IdleTimeout,
                 "idle outside any room for " + std::to_string(config_.lobbyIdleTimeoutMs) + " ms");
        }
    }
    for (Session* s : overdue) {
        // A reset tells neither side and raises no event, so OnDisconnect will not run and Forget
        // has to be called here.
        enet_peer_reset(s->peer);  // it never acknowledged the disconnect
        Forget(*s);
    }
    ExpireHandshakes(now);
}

NetServer::Clock::duration NetServer::Unheard(const Session& s, Clock::time_point now) const {
    // If the last message came 30 s ago and stalled_ has grown by 12 s since, the client counts as
    // silent for 18 s.
    return (now - s.lastHeard) - (stalled_ - s.stalledAtHeard);
}

// ENet keeps a connection whose handshake never completes for its whole peer timeout; a
// handshake gets a few seconds here instead.
void NetServer::ExpireHandshakes(Clock::time_point now) {
    const auto limit = std::chrono::milliseconds(config_.pendingTimeoutMs);
    for (std::size_t i = 0; i < handshakeSince_.size(); ++i) {
        ENetPeer& peer = host_->peers[i];
        // Clears the entry as soon as the slot is free or connected, so the next handshake in it
        // gets its full time.
        if (!InHandshake(peer)) {
            handshakeSince_[i] = {};
        } else if (handshakeSince_[i] == Clock::time_point{}) {
            // Timing starts when a housekeeping pass first sees the handshake, so the limit may
            // run over by about one pass.
            handshakeSince_[i] = now;
        } else if (now - handshakeSince_[i] > limit) {
            handshakeSince_[i] = {};
            // No connect event has been dispatched for this peer, so there is no Session to forget
            // along with it.
            enet_peer_reset(&peer);
            ++stats_.kicked;
        }
    }
}

void NetServer::Send(Session& s, const net::ServerMessage& message) {
    const net::Bytes bytes = net::Encode(message);
    // An empty result means that the message could not be encoded; it is logged and dropped, and
    // the connection stays open.
    if (bytes.empty()) {
        eventlog::Error(eventlog::EventLine("message_too_large")
                            .Field("message", message.index())
                            .Field("peer", s.id));
        return;
    }
    const net::Channel channel = ChannelOf(message);
    ENetPacket* packet = MakePacket(bytes, channel);
    // ENet owns the packet once the send succeeds. On failure it still belongs to this function,
    // which has to free it.
    if (enet_peer_send(s.peer, static_cast<enet_uint8>(channel), packet) < 0) {
        enet_packet_destroy(packet);
        return;
    }
    ++stats_.relayed;
    figures_.messagesOut.Add();
    figures_.bytesOut.Add(bytes.size());
}

void NetServer::Broadcast(Room& room, const net::ServerMessage& message, net::ActorNumber except,
                          net::Channel channel) {
    const net::Bytes bytes = net::Encode(message);
    if (bytes.empty()) {
        eventlog::Error(eventlog::EventLine("message_too_large")
                            .Field("message", message.index())
                            .Field("room", room.Name()));
        return;
    }
    // One packet serves every recipient: ENet raises its reference count for each queue it enters
    // and frees it when the last one is done.
    ENetPacket* packet = MakePacket(bytes, channel);
    for (const RoomMember& member : room.Members()) {
        if (member.actor == except || member.session->closing) continue;
        if (enet_peer_send(member.session->peer, static_cast<enet_uint8>(channel), packet) == 0) {
            ++stats_.relayed;
            figures_.messagesOut.Add();
            figures_.bytesOut.Add(bytes.size());
        }
    }
    // A count of zero means that no queue took the packet, as in a room whose only member is the
    // excepted one, so nobody else would free it.
    if (packet->referenceCount == 0) enet_packet_destroy(packet);
}

// The room list is encoded once for every lobby member, and at most every interval: a player
// who changes rooms quickly costs the lobby one list per interval, not one per change.
ENetPacket* NetServer::RoomListPacket() {
    // Encoded on first use and kept until PushRoomLists drops it, so a client served between two
    // pushes gets the same list as the others.
    if (!roomListPacket_) {
        const net::Bytes bytes =
            net::Encode(net::ServerMessage{cluster_ ? ClusterRoomList() : rooms_.Listed()});
        roomListPacket_ = MakePacket(bytes, net::Channel::Reliable);
        ++roomListPacket_->referenceCount;  // ours, so ENet keeps it after sending it
    }
    return roomListPacket_;
}

void NetServer::SendRoomList(Session& s) {
    if (s.closing) return;
    ENetPacket* list = RoomListPacket();
    // A failed send needs no cleanup, because the server's own reference keeps the packet for the
    // next client.
    if (enet_peer_send(s.peer, static_cast<enet_uint8>(net::Channel::Reliable), list) == 0) {
        ++stats_.relayed;
        figures_.messagesOut.Add();
        figures_.bytesOut.Add(list->dataLength);
    }
}

void NetServer::PushRoomLists(Clock::time_point now) {
    // Returning early leaves the dirty flag set, so a change is delayed and not lost. With an
    // interval of 500 ms and a push 200 ms ago, it goes out about 300 ms from now.
    if (!roomListDirty_ ||
        now - lastRoomListPush_ < std::chrono::milliseconds(config_.roomListIntervalMs))
        return;
    roomListDirty_ = false;
    lastRoomListPush_ = now;
    // The old list may still wait in some peers' queues, so only the server's reference is
    // dropped; the packet is destroyed here only if nobody else holds it.
    if (roomListPacket_ && --roomListPacket_->referenceCount == 0)
        enet_packet_destroy(roomListPacket_);
    // Makes the first SendRoomList below encode a fresh list, which the other lobby members then
    // share.
    roomListPacket_ = nullptr;
    for (auto& [id, session] : sessions_) {
        if (session->inLobby) SendRoomList(*session);
    }
}

// A late joiner gets the room's cached objects a budget of bytes per cycle, so one join
// never queues the whole cache at once.
void NetServer::SendReplays() {
    // Holds session ids rather than pointers, so a client that left in the meantime simply is not
    // found. Returning true takes the id off the list.
    std::erase_if(replaying_, [&](std::uint32_t id) {
        const auto it = sessions_.find(id);
        if (it == sessions_.end()) return true;
        Session& s = *it->second;
        // Each joiner has a budget of its own in every cycle, so one large replay does not slow
        // another.
        std::size_t budget = config_.replayBytesPerCycle;
        while (!s.replay.empty() && s.room && !s.closing && budget > 0) {
            // The queue holds only view ids. The object is looked up when its turn comes, so the
            // client gets it as the room has it at that moment.
            const net::ViewId view = s.replay.front();
            s.replay.pop_front();
            const ViewRecord* record = s.room->Find(view);
            if (!record) continue;  // destroyed before its turn came
            const net::Bytes bytes =
                net::Encode(net::ServerMessage{net::Instantiated{record->owner, record->object}});
            if (bytes.empty()) continue;
            ENetPacket* packet = MakePacket(bytes, net::Channel::Reliable);
            if (enet_peer_send(s.peer, static_cast<enet_uint8>(net::Channel::Reliable), packet) ==
                0) {
                ++stats_.relayed;
                figures_.messagesOut.Add();
                figures_.bytesOut.Add(bytes.size());
            } else {
                enet_packet_destroy(packet);
            }
            // Capped so that the unsigned budget cannot wrap. With 100 bytes left, an object of
            // 300 is still sent whole and the budget drops to 0, which also means that one larger
            // than the entire budget gets through.
            budget -= std::min(budget, bytes.size());
        }
        // What is left in the queue is of no use to a client that has left its room or is closing,
        // and an empty queue also takes it off replaying_.
        if (!s.room || s.closing) s.replay.clear();
        return s.replay.empty();
    });
}

}  // namespace drav::netserver
