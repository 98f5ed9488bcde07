/*
 * Runs a game client's link to a room server, from the first cookie request to state updates and
 * remote calls. Opening a link creates an ENet host and asks for a cookie; once that arrives the
 * peer connects, and the hello goes out when ENet reports the link up. Service takes in network
 * events and queues most messages and any loss of the link for delivery, while SendOutgoing sends
 * state streams and keep-alives and flushes the socket. A handover from the server closes the host
 * and repeats the opening steps towards another address. Sending does nothing unless the link is
 * up.
 */
#include "platform/net/net_client.h"

#include "platform/log/log.h"
#include "platform/net/connect_cookie.h"
#include "platform/net/resend_wait.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

namespace drav::net {

namespace {

constexpr std::size_t kClientMaxPacket = 64 * 1024;  // the largest server message is a room list
constexpr std::size_t kClientMaxWaitingData = 1024 * 1024;
// Bounds the work of one Receive call, so a flood of packets cannot hold up a frame without end.
constexpr int kEventsPerService = 10000;
constexpr std::size_t kStreamBudget = kMaxStreamBytes - 16;    // room for the batch header
constexpr auto kCookieRetry = std::chrono::milliseconds(250);  // a lost request is asked again

}  // namespace

// ENet's intercept callback gets only the host, so Receive leaves the client here for Intercept to
// find. Being per thread, it keeps clients serviced on different threads apart.
thread_local NetClient* NetClient::tReceiving_ = nullptr;

NetClient::NetClient(NetSettings settings) : settings_(std::move(settings)) {
    SetStreamRate(settings_.streamRate);
}

NetClient::~NetClient() {
    // The notice must go out at once and before the host is destroyed, since nothing will service
    // this host again.
    if (peer_ && linkUp_) enet_peer_disconnect_now(peer_, 0);
    CloseHost();
}

void NetClient::AddListener(NetListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void NetClient::RemoveListener(NetListener* listener) { std::erase(listeners_, listener); }

// The clamp also keeps the division away from zero: 20 gives a period of 50 ms, 0 is treated as 1
// and gives a full second.
void NetClient::SetStreamRate(double ticksPerSecond) {
    const double rate = std::clamp(ticksPerSecond, 1.0, 120.0);
    streamPeriod_ =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

void NetClient::SetLocalPlayerName(const std::string& name) {
    localName_ = CleanText(name, kMaxNameBytes);
    if (localName_ != name)
        Log::Warn(
            fmt::format("net: player name changed to '{}' to fit the wire ({} bytes of UTF-8)",
                        localName_, kMaxNameBytes));
    if (IsConnected()) SendMessage(SetName{localName_});
    // The local player's own entry is changed here, without waiting for a message from the server.
    if (room_) {
        for (auto& p : room_->players) {
            if (p.actor == localActor_) p.name = localName_;
        }
    }
}

// True means only that an attempt has begun; how it ends shows up later through Service. The hello
// is stored now and sent when ENet reports the link up.
bool NetClient::Connect(const std::string& address, std::uint16_t port, const std::string& appId,
                        const std::string& appVersion) {
    if (state_ != State::Disconnected) {
        Log::Info(fmt::format("net: connect to {}:{} ignored: already connecting or connected",
                              address, port));
        return false;
    }
    if (!enet_.Ok()) return false;
    // Opened before the state changes, so a failure here leaves the client disconnected and free
    // to try again.
    if (!OpenLink(address, port)) return false;
    hello_ = Hello{kProtocolVersion, appId, appVersion, localName_};
    refusal_.reset();
    state_ = State::Connecting;
    Log::Info(fmt::format("net: connecting to {}:{} (version {})", address, port, appVersion));
    return true;
}

// A fresh socket towards a room server, starting with the connect cookie.
bool NetClient::OpenLink(const std::string& address, std::uint16_t port) {
    ENetAddress target{};
    // A numeric address is tried first, so a name lookup happens only for host names.
    if (enet_address_set_host_ip(&target, address.c_str()) != 0 &&
        enet_address_set_host(&target, address.c_str()) != 0) {
        Log::Warn(fmt::format("net: connect failed: cannot resolve '{}'", address));
        return false;
    }
    target.port = port;
    // The old host goes only once the new address has resolved.
    CloseHost();
    host_ = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
    if (!host_) {
        Log::Error("net: connect failed: no UDP socket");
        return false;
    }
    // These two limits bound how much memory incoming data can make ENet hold.
    host_->maximumPacketSize = kClientMaxPacket;
    host_->maximumWaitingData = kClientMaxWaitingData;
    // Cookie answers arrive on ENet's own socket, so they have to be picked out before ENet parses
    // them.
    host_->intercept = &NetClient::Intercept;
    server_ = target;
    serverAddress_ = address;
    serverPort_ = port;
    cookie_.reset();
    // A new nonce for each link means a late answer to an earlier attempt no longer matches.
    cookieNonce_ = std::random_device{}();
    // One deadline covers both the cookie exchange and the ENet handshake after it.
    connectStarted_ = Clock::now();
    RequestCookie(connectStarted_);
    return true;
}

// Leaves the lobby's server quietly and connects to the one that holds the room.
void NetClient::FollowHandover() {
    // A moved-from optional still counts as set, so it is reset as well; otherwise Receive would
    // stop its loop and follow the same handover again.
    Handover handover = std::move(*handover_);
    handover_.reset();
    // ENet raises no disconnect event for this call, so the planned move is not reported as a lost
    // link.
    if (peer_ && linkUp_) enet_peer_disconnect_now(peer_, 0);
    inLobby_ = false;
    lobbyRequested_ = false;
    Log::Info(
        fmt::format("net: the room is on {}:{}; moving there", handover.address, handover.port));
    // The range is checked before the cast, which would turn port 65537 into 1.
    if (handover.port == 0 || handover.port > 65535 ||
        !OpenLink(handover.address, static_cast<std::uint16_t>(handover.port))) {
        // OpenLink can fail before it closes the old host, so that is done here.
        CloseHost();
        return LoseLink({DisconnectCause::ServerUnreachable, RefusalCode::None,
                         "the room's server cannot be reached"});
    }
    ticket_ = std::move(handover.ticket);
    // The player may have been renamed since Connect filled in the hello; the app id and version
    // stay as they were.
    hello_.playerName = localName_;
    refusal_.reset();
    state_ = State::Connecting;
}

bool NetClient::ConnectUsingSettings(const std::string& gameVersion) {
    // An empty version keeps the one set before.
    if (!gameVersion.empty()) gameVersion_ = gameVersion;
    return Connect(settings_.address, settings_.port, settings_.appId, gameVersion_);
}

// The link is dropped at once, but the end is reported through the queue like any other loss of
// the link. Calling it again while that is pending does nothing.
void NetClient::Disconnect() {
    if (state_ == State::Disconnected || state_ == State::Disconnecting) return;
    // With the link up the server is told. A peer still in its handshake is just reset, and before
    // the cookie has arrived there is no peer at all.
    if (peer_ && linkUp_)
        enet_peer_disconnect_now(peer_, 0);
    else if (peer_)
        enet_peer_reset(peer_);
    peer_ = nullptr;
    linkUp_ = false;
    state_ = State::Disconnecting;
    handingOver_ = false;
    handover_.reset();
    // Messages not yet delivered are dropped, so the loss goes to the head of the queue.
    inbound_.clear();
    inbound_.push_back(LinkLost{
        {DisconnectCause::ClientRequest, RefusalCode::None, "disconnected by the client"}});
}

// The peer lives inside the host's memory, so its pointer has to be cleared along with the host.
// Calling this without a host is harmless.
void NetClient::CloseHost() {
    if (host_) enet_host_destroy(host_);
    host_ = nullptr;
    peer_ = nullptr;
    linkUp_ = false;
    awaitingCookie_ = false;
}

// The server hands out a peer slot only to a connection whose connect data holds a cookie
// that the server sent to this very socket: the first step of every connection.
void NetClient::RequestCookie(Clock::time_point now) {
    const CookieRequest request = MakeCookieRequest(cookieNonce_);
    ENetBuffer buffer;
    // ENet's buffer type has no const form; sending only reads the bytes.
    buffer.data = const_cast<std::uint8_t*>(request.data());
    buffer.dataLength = request.size();
    // Sent through the host's own socket, so the server sees the same address and port that the
    // ENet connection will use. A failed send counts as a lost datagram: AdvanceCookie asks again
    // with the same nonce, and an answer to either request will do.
    enet_socket_send(host_->socket, &server_, &buffer, 1);
    awaitingCookie_ = true;
    cookieAsked_ = now;
}

// Returning 0 passes the datagram on to ENet and 1 means it has been dealt with. Anything that
// starts like a cookie datagram is kept from ENet, even when it is late, damaged or from
// elsewhere. A good answer is only stored here; AdvanceCookie acts on it after ENet's service loop
// has ended.
int NetClient::Intercept(ENetHost* host, ENetEvent*) {
    NetClient* self = tReceiving_;
    const std::span<const std::uint8_t> datagram(host->receivedData, host->receivedDataLength);
    if (!IsCookieDatagram(datagram)) return 0;
    if (!self || self->host_ != host || !self->awaitingCookie_) return 1;
    const ENetAddress& from = host->receivedAddress;
    const auto answer = ReadCookieReply(datagram);
    // The nonce ties the answer to this attempt, and the sender must be the very address and port
    // that was asked.
    if (answer && answer->nonce == self->cookieNonce_ && from.host == self->server_.host &&
        from.port == self->server_.port)
        self->cookie_ = answer->cookie;
    return 1;
}

// Takes the opening of a link one step further each time Receive runs: connect when the cookie is
// there, give up at the deadline, or ask again. The cookie is looked at first, so one that arrives
// right at the deadline still counts.
void NetClient::AdvanceCookie(Clock::time_point now) {
    if (!awaitingCookie_) return;
    if (cookie_) {
        awaitingCookie_ = false;
        // The cookie travels as ENet's connect data.
        peer_ = enet_host_connect(host_, &server_, kChannelCount, *cookie_);
        if (!peer_) {
            Log::Error("net: connect failed: no ENet peer");
            return LoseLink({DisconnectCause::ServerUnreachable, RefusalCode::None,
                             "the connection could not be opened"});
        }
        // ENet gets what is left of the connect timeout, but no less than 500 ms. With a timeout
        // of 10000 ms, a cookie after 1200 ms leaves 8800, and one after 9800 ms still gets 500.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::milliseconds(settings_.connectTimeoutMs) - (now - connectStarted_));
        const auto wait = static_cast<enet_uint32>(std::max<std::int64_t>(left.count(), 500));
        enet_peer_timeout(peer_, 0, wait, wait);
        return;
    }
    if (now - connectStarted_ >= std::chrono::milliseconds(settings_.connectTimeoutMs)) {
        awaitingCookie_ = false;
        return LoseLink(
            {DisconnectCause::ServerUnreachable, RefusalCode::None, "the server does not answer"});
    }
    if (now - cookieAsked_ >= kCookieRetry) RequestCookie(now);
}

bool NetClient::JoinLobby() {
    // The request flags refuse a second request while the first is still unanswered.
    if (!IsConnected() || room_ || roomRequested_ || inLobby_ || lobbyRequested_) return false;
    lobbyRequested_ = true;
    // The qualifier is needed: inside the class, the plain name means this method and not the
    // message type.
    SendMessage(net::JoinLobby{});
    return true;
}

bool NetClient::LeaveLobby() {
    if (!IsConnected() || !inLobby_) return false;
    SendMessage(net::LeaveLobby{});
    return true;
}

bool NetClient::CreateRoom(const std::string& name, const RoomOptions& options) {
    if (!IsConnected() || room_ || roomRequested_) {
        Log::Warn(fmt::format(
            "net: create room '{}' ignored: not connected, or in or entering a room", name));
        return false;
    }
    // Clamped before the cast, since 300 would otherwise wrap round to 44.
    const auto players =
        static_cast<std::uint8_t>(std::clamp(options.maxPlayers, 0, int(kMaxRoomPlayers)));
    // Encoded once as a trial: an empty result means the message cannot be sent. Finding that out
    // here keeps roomRequested_ from being set for a request that never leaves.
    const Bytes probe =
        Encode(ClientMessage{net::CreateRoom{name, options.open, options.listed, players}});
    if (probe.empty()) {
        Log::Warn(fmt::format("net: create room ignored: invalid room name '{}'", name));
        return false;
    }
    // Besides blocking further requests, this flag is what lets OnPacket accept a handover.
    roomRequested_ = true;
    handoverCreate_ = true;
    SendMessage(net::CreateRoom{name, options.open, options.listed, players});
    return true;
}

bool NetClient::JoinRoom(const std::string& name) {
    if (!IsConnected() || room_ || roomRequested_) {
        Log::Warn(fmt::format(
            "net: join room '{}' ignored: not connected, or in or entering a room", name));
        return false;
    }
    if (name.size() > kMaxNameBytes) {
        Log::Warn(
            fmt::format("net: join room ignored: room name longer than {} bytes", kMaxNameBytes));
        return false;
    }
    roomRequested_ = true;
    handoverCreate_ = false;
    SendMessage(net::JoinRoom{name});
    return true;
}

// The room stays set for now, but leavingRoom_ at once stops state streams, remote calls, new
// networked objects and a second leave request.
bool NetClient::LeaveRoom() {
    if (!room_ || leavingRoom_) return false;
    leavingRoom_ = true;
    SendMessage(net::LeaveRoom{});
    return true;
}

std::vector<NetPlayer> NetClient::PlayerList() const {
    std::vector<NetPlayer> out;
    if (!room_) return out;
    for (const auto& p : room_->players) out.push_back(PlayerFor(p.actor));
    return out;
}

// An actor who is not in the room still gives a player with that number, but with an empty name.
NetPlayer NetClient::PlayerFor(ActorNumber actor) const {
    NetPlayer player;
    player.actor = actor;
    if (room_) {
        for (const auto& p : room_->players) {
            if (p.actor == actor) player.name = p.name;
        }
        player.isMaster = room_->master == actor;
    }
    player.isLocal = actor == localActor_;
    return player;
}

// Loads the scene locally in any case where a scene layer is attached. The room is told only when
// scene syncing is on and this client is the master.
bool NetClient::LoadLevel(const SceneRef& scene) {
    if (!scene.IsSet()) return false;
    if (!hooks_) {
        Log::Warn(fmt::format("net: load of scene {} ignored: no scene layer attached",
                              scene.ToString()));
        return false;
    }
    if (autoSyncScene_ && room_ && IsMasterClient() && !leavingRoom_) {
        room_->scene = scene;
        SendMessage(LoadScene{scene});
    }
    BeginSceneLoad(scene);
    return true;
}

void NetClient::BeginSceneLoad(const SceneRef& scene) {
    loadingScene_ = scene;
    // Set before the hook runs: a hook that finishes at once and calls SceneLoaded would otherwise
    // leave the client paused.
    paused_ = true;
    hooks_->LoadScene(scene);
}

void NetClient::SceneLoaded() {
    loadingScene_.reset();
    paused_ = false;
}

std::optional<NetObject> NetClient::Instantiate(const std::string& templateName,
                                                const Vec3& position, const Quat& rotation,
                                                std::uint8_t group) {
    if (!room_ || leavingRoom_ || !hooks_) {
        Log::Warn(fmt::format("net: networked copy of '{}' refused: {}", templateName,
                              hooks_ ? "not in a room" : "no scene layer"));
        return std::nullopt;
    }
    // Ids come from blocks the server granted earlier, so a new object needs no round trip.
    const auto id = viewIds_.Take();
    if (!id) {
        Log::Warn(fmt::format(
            "net: networked copy of '{}' refused: no view ids left (more are on the way)",
            templateName));
        return std::nullopt;
    }
    net::Instantiate message{*id, templateName, position, rotation, group, hooks_->ActiveScene()};
    // A trial encoding, so that a name that cannot be sent is refused before anything is recorded.
    if (Encode(ClientMessage{message}).empty()) {
        Log::Warn(fmt::format("net: networked copy refused: template name '{}' is not sendable",
                              templateName));
        return std::nullopt;
    }
    SendMessage(message);  // before the hook: the new object's first calls must follow its creation
    // Recorded before the hook as well, so that IsMine and Rpc already know the view when the new
    // object's code runs.
    views_[*id] = ViewRecord{.owner = localActor_, .lastSent = {}, .lastSentAt = {}};
    ownViews_.push_back(*id);
    // Asks for the next block ahead of need, so that creation does not have to stop and wait for
    // it.
    if (viewIds_.ShouldRequest(viewIdBlock_)) SendMessage(RequestViewIds{});
    NetObject object{*id, localActor_, templateName, position, rotation, group, true};
    if (!hooks_->InstantiateView(object)) {
        Log::Warn(
            fmt::format("net: template '{}' is unknown to the scene; networked copy {} withdrawn",
                        templateName, *id));
        // The creation has already been sent, so the withdrawal must be sent too and not just
        // forgotten locally.
        Destroy(*id);
        return std::nullopt;
    }
    return object;
}

bool NetClient::Destroy(ViewId view) {
    if (!room_ || !IsMine(view)) {
        Log::Warn(fmt::format("net: destroy of view {} refused: not an object of this peer", view));
        return false;
    }
    SendMessage(net::Destroy{view});
    // Forgotten before the hook runs, so a second Destroy of the same view from inside it is
    // refused.
    ForgetView(view);
    if (hooks_) hooks_->DestroyView(view);
    return true;
}

void NetClient::ForgetView(ViewId view) {
    if (views_.erase(view) > 0) std::erase(ownViews_, view);
}

bool NetClient::IsMine(ViewId view) const {
    // Actor 0 stands for nobody. OwnerOf returns it for unknown views, so without the second test
    // an unknown view would seem to be ours while this client has no actor number.
    return OwnerOf(view) == localActor_ && localActor_ != 0;
}

ActorNumber NetClient::OwnerOf(ViewId view) const {
    const auto it = views_.find(view);
    return it == views_.end() ? 0 : it->second.owner;
}

// Sends the call to the server and runs it on this client straight away, without waiting for an
// answer. The arguments are encoded first, so a call too large for the wire runs nowhere.
bool NetClient::Rpc(ViewId view, const std::string& method, const NetValues& args) {
    if (!room_ || leavingRoom_) {
        Log::Warn(
            fmt::format("net: remote call '{}' on view {} dropped: not in a room", method, view));
        return false;
    }
    if (!views_.contains(view)) {
        Log::Warn(fmt::format("net: remote call '{}' dropped: view {} is unknown", method, view));
        return false;
    }
    const Bytes bytes = Encode(ClientMessage{net::Rpc{view, method, args}});
    if (bytes.empty() || bytes.size() > kMaxReliableBytes) {
        Log::Warn(fmt::format(
            "net: remote call '{}' on view {} dropped: its arguments exceed the wire limits",
            method, view));
        return false;
    }
    // Sent before the local run, so that calls made from inside the handler follow this one on the
    // reliable channel.
    SendBytes(bytes, Channel::Reliable);
    if (hooks_) hooks_->DeliverRpc(view, method, args, localActor_);
    return true;
}

void NetClient::Service() {
    Receive();
    // A listener that calls Service while messages are being delivered only receives more;
    // delivery does not nest.
    if (!delivering_) Deliver();
}

void NetClient::Receive() {
    ENetEvent event;
    // Saved and put back afterwards, so that a Receive inside another one leaves the outer client
    // in place for Intercept.
    NetClient* outer = tReceiving_;
    tReceiving_ = this;
    // The zero timeout makes this poll without waiting. A handover ends the loop early, because
    // whatever follows comes from the server being left.
    for (int i = 0;
         host_ && !handover_ && i < kEventsPerService && enet_host_service(host_, &event, 0) > 0;
         ++i) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                // Must be set before the hello, which SendMessage would otherwise drop.
                linkUp_ = true;
                state_ = State::Welcoming;
                // Replaces the short-lived limits that AdvanceCookie set for connecting.
                enet_peer_timeout(peer_, 0, settings_.peerTimeoutMs / 2, settings_.peerTimeoutMs);
                KeepStreamsFlowing(peer_);
                SendMessage(hello_);
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                OnPacket(event.packet);
                // A received packet belongs to the receiver; OnPacket only reads it.
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                OnLinkDown(event.data);
                break;
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
    tReceiving_ = outer;
    if (peer_) BoundResendWaits(*peer_);
    // Done after the loop, because following a handover destroys the host that the loop is
    // servicing.
    if (handover_) FollowHandover();
    if (host_) AdvanceCookie(Clock::now());
}

// View id grants, handovers and refusals take effect at once; all other messages are queued in the
// order they arrived. A message that cannot be decoded ends the connection.
void NetClient::OnPacket(ENetPacket* packet) {
    auto decoded = DecodeServerMessage({packet->data, packet->dataLength});
    if (!decoded.message) {
        Log::Error(fmt::format("net: the server sent a malformed message ({}); disconnecting",
                               decoded.error));
        if (peer_) enet_peer_disconnect_now(peer_, 0);
        return LoseLink({DisconnectCause::ProtocolError, RefusalCode::None,
                         "malformed message from the server"});
    }
    ServerMessage& message = *decoded.message;
    if (auto* grant = std::get_if<ViewIdGrant>(&message)) {
        viewIds_.Add(grant->first, grant->count);
        return;
    }
    if (auto* handover = std::get_if<Handover>(&message)) {
        // Only the answer to this client's own room request moves it, and only once.
        if (!roomRequested_ || handingOver_ || room_) {
            Log::Warn("net: a handover nobody asked for was ignored");
            return;
        }
        // Stays set after the move, so a second handover for the same request is ignored.
        handingOver_ = true;
        handover_ = std::move(*handover);
        return;
    }
    if (auto* refusal = std::get_if<Refusal>(&message)) {
        Log::Warn(fmt::format("net: the server closes the connection: {}", refusal->text));
        // Only remembered here: OnLinkDown reports it as the reason once the link closes.
        refusal_ = std::move(*refusal);
        return;
    }
    inbound_.emplace_back(std::move(message));
}

// Picks the most precise reason available: a refusal message with its text, then a refusal code
// carried by the disconnect itself, then whether the link had ever come up.
void NetClient::OnLinkDown(std::uint32_t data) {
    if (refusal_) return LoseLink({DisconnectCause::Refused, refusal_->code, refusal_->text});
    if (data != 0) {
        const auto code = static_cast<RefusalCode>(data);
        return LoseLink({DisconnectCause::Refused, code, RefusalName(code)});
    }
    if (!linkUp_)
        return LoseLink(
            {DisconnectCause::ServerUnreachable, RefusalCode::None, "the server does not answer"});
    LoseLink({DisconnectCause::ConnectionLost, RefusalCode::None, "the connection was lost"});
}

// The host stays open, since this can run inside Receive's loop, which still uses it. The loss is
// queued behind the messages already received, so those are delivered first.
void NetClient::LoseLink(DisconnectInfo info) {
    linkUp_ = false;
    awaitingCookie_ = false;
    peer_ = nullptr;
    Log::Info(fmt::format("net: disconnected: {}", info.text));
    inbound_.push_back(LinkLost{std::move(info)});
}

void NetClient::SendMessage(const ClientMessage& message) {
    if (!linkUp_ || !peer_) return;
    const Bytes bytes = Encode(message);
    if (bytes.empty()) {
        Log::Error(fmt::format("net: message {} exceeds the wire limits and was not sent",
                               message.index()));
        return;
    }
    // State goes unreliably because a newer batch soon replaces a lost one; everything else must
    // arrive.
    SendBytes(bytes,
              std::holds_alternative<StateBatch>(message) ? Channel::Stream : Channel::Reliable);
}

void NetClient::SendBytes(const Bytes& bytes, Channel channel) {
    if (!linkUp_ || !peer_) return;
    const bool stream = channel == Channel::Stream;
    // With no flags ENet sends unreliably but still in sequence, so a state packet overtaken by a
    // newer one is dropped at the receiver.
    ENetPacket* packet =
        enet_packet_create(bytes.data(), bytes.size(), stream ? 0 : ENET_PACKET_FLAG_RELIABLE);
    // ENet owns the packet once it is queued; only after a failure does it have to be destroyed
    // here.
    if (enet_peer_send(peer_, static_cast<enet_uint8>(channel), packet) < 0)
        enet_packet_destroy(packet);
    lastSent_ = Clock::now();
}

void NetClient::SendOutgoing(Clock::time_point now) {
    if (!host_) return;
    if (linkUp_ && room_ && !leavingRoom_ && now >= nextStreamTick_) {
        // Small delays keep the rhythm, while long ones are not made up for in a burst. With a
        // period of 50 ms and a tick due at 100, a call at 110 sets the next to 150, but a call at
        // 400 sets it to 400.
        nextStreamTick_ = std::max(nextStreamTick_ + streamPeriod_, now);
        SendStateStreams();
    }
    // Any message sent restarts this wait, so keep-alives go out only over an otherwise quiet
    // link.
    if (linkUp_ && now - lastSent_ >= std::chrono::milliseconds(settings_.keepAliveMs))
        SendMessage(KeepAlive{});
    // Sends what is queued now instead of leaving it for the next Receive.
    enet_host_flush(host_);
}

// Collects the state of this client's own views into as few packets as will hold it, skipping
// views with nothing new to say.
void NetClient::SendStateStreams() {
    if (!hooks_ || ownViews_.empty()) return;
    StateBatch batch;
    // One number per tick: when a tick needs several packets they share it, and a tick that sends
    // nothing still uses one up.
    batch.seq = ++streamSeq_;
    std::size_t size = 0;
    const Clock::time_point now = Clock::now();
    const auto refresh = std::chrono::milliseconds(settings_.streamRefreshMs);
    // SerializeView must not create or destroy networked objects, because both change the list
    // being walked here.
    for (const ViewId id : ownViews_) {
        StateStream stream = StateStream::ForWriting();
        hooks_->SerializeView(id, stream);
        if (stream.Values().empty()) continue;
        auto& record = views_[id];
        // The other peers hold what was sent last: values that repeat it, or repeat its
        // beginning (a tick whose last part writes only now and then), tell them nothing
        // new. They go again only once a while has passed, so a lost datagram heals.
        const NetValues& values = stream.Values();
        // After 1, 2, 3 was sent, 1, 2 counts as a repeat, while 1, 4 or 1, 2, 3, 4 does not.
        const bool repeats = values.size() <= record.lastSent.size() &&
                             std::equal(values.begin(), values.end(), record.lastSent.begin());
        if (repeats && now - record.lastSentAt < refresh) continue;
        record.lastSent = values;
        record.lastSentAt = now;
        ViewState view{id, stream.TakeValues()};
        const std::size_t viewSize = EncodedSize(view);
        if (viewSize > kStreamBudget) {
            if (!record.streamWarned)
                Log::Warn(
                    fmt::format("net: state of view {} ({} bytes) does not fit a packet; not sent",
                                id, viewSize));
            // One warning for each view, not one on every tick.
            record.streamWarned = true;
            continue;
        }
        // A view is not split between packets. If the budget were 1000 bytes, views of 400, 500
        // and 300 would go as two packets, the first with 900 bytes of views and the second with
        // 300.
        if (size + viewSize > kStreamBudget || batch.views.size() == kMaxStateViews) {
            SendMessage(batch);
            batch.views.clear();
            size = 0;
        }
        batch.views.push_back(std::move(view));
        size += viewSize;
    }
    if (!batch.views.empty()) SendMessage(batch);
}

// The totals belong to the current host, so they start again from zero with each new link.
std::uint64_t NetClient::BytesSent() const { return host_ ? host_->totalSentData : 0; }

std::uint64_t NetClient::BytesReceived() const { return host_ ? host_->totalReceivedData : 0; }

}  // namespace drav::net
