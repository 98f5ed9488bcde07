// Several room servers, one lobby: the shared directory in Redis, placement of new rooms on
// the least-loaded server, and handing players over to the server that holds their room.
#include "services/netserver/net_server.h"

#include "services/eventlog/event_line.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace drav::netserver {

namespace {

// Players a room placed elsewhere is expected to bring, counted against that server until
// its own record has had time to show them (so a burst of creations spreads out).
constexpr std::uint32_t kPlacedRoomLoad = 2;

}  // namespace

// Places rooms across several servers that share one directory, and moves players between servers
// by signed ticket. StartCluster must succeed before the rest has a directory, signer and view to
// work with; ClusterStep then publishes this server's record, swaps in the newest view of the
// others and finishes pending name claims. A create request either claims its name here or becomes
// a handover to a less loaded server, while a join is handed to the server listed as holding the
// room. The receiving server picks the player up in OnRedeem. Creation times and ticket expiries
// use wall-clock milliseconds because other servers compare them, unlike the steady clock used for
// local timing.
std::uint64_t NetServer::WallMs() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count());
}

// Needs port_ to be set already, since both the default server id and the published record contain
// it. An empty Redis host counts as success and leaves cluster_ null, which the other functions
// read as running alone.
bool NetServer::StartCluster() {
    const ClusterConfig& c = config_.cluster;
    if (c.redisHost.empty()) return true;
    if (c.ticketSecret.size() < TicketSigner::kMinSecretBytes) {
        eventlog::Error(eventlog::EventLine("start_failed")
                            .Field("reason", "ticket secret too short")
                            .Field("need_bytes", TicketSigner::kMinSecretBytes)
                            .Secret("ticket_secret"));
        return false;
    }
    std::string address = c.publicAddress.empty() ? config_.bindAddress : c.publicAddress;
    // A wildcard bind address means listening on every interface, so it gives players on another
    // server nothing to connect to. Such a setup needs an explicit public address.
    if (address == "0.0.0.0" || address == "::") {
        eventlog::Error(eventlog::EventLine("start_failed")
                            .Field("reason", "no public address for a server on every address")
                            .Field("bind", config_.bindAddress));
        return false;
    }
    serverId_ = c.serverId.empty() ? address + ":" + std::to_string(port_) : c.serverId;
    if (serverId_.size() > TicketSigner::kMaxServerIdBytes) {
        eventlog::Error(eventlog::EventLine("start_failed")
                            .Field("reason", "server id too long")
                            .Field("server", serverId_));
        return false;
    }
    // Stored before Start() because SelfRecord() reads the address from the config, and the first
    // record must already carry the resolved one.
    config_.cluster.publicAddress = address;
    signer_.emplace(c.ticketSecret);
    cluster_ = std::make_unique<ClusterDirectory>(
        DirectorySettings{c.redisHost, c.redisPort, c.keyPrefix, c.ttlMs, c.refreshMs, 500,
                          c.redisPassword},
        serverId_);
    std::string error;
    if (!cluster_->Start(SelfRecord(), error)) {
        eventlog::Error(eventlog::EventLine("start_failed")
                            .Field("reason", "room directory")
                            .Field("error", error));
        // Dropping the directory puts cluster_ back to null, so later calls do not use one that
        // failed to start.
        cluster_.reset();
        return false;
    }
    // An empty view rather than a null pointer, because ClusterStep and the lookups dereference
    // view_ without a check.
    view_ = std::make_shared<const ClusterDirectory::View>();  // the first step logs who is up
    eventlog::Info(eventlog::EventLine("directory_joined")
                       .Field("server", serverId_)
                       .Field("redis", c.redisHost + ":" + std::to_string(c.redisPort))
                       .Field("ttl_ms", c.ttlMs)
                       .Field("refresh_ms", c.refreshMs)
                       .Field("redis_auth", !c.redisPassword.empty())
                       .Secret("ticket_secret"));
    return true;
}

ServerRecord NetServer::SelfRecord() const {
    ServerRecord r;
    r.id = serverId_;
    r.address = config_.cluster.publicAddress;
    r.port = port_;
    r.maxRooms = static_cast<std::uint32_t>(config_.maxRooms);
    // Turns false both when the server stops taking rooms and when it is full; PickServer on the
    // other servers skips a record that is not taking.
    r.taking = takingRooms_ && rooms_.Count() < config_.maxRooms;
    r.rooms.reserve(rooms_.Count());
    for (const Room& room : rooms_.All()) {
        r.players += static_cast<std::uint32_t>(room.PlayerCount());
        const auto created = createdMs_.find(room.Name());
        r.rooms.push_back(DirectoryRoom{room.Name(), static_cast<std::uint8_t>(room.PlayerCount()),
                                        room.MaxPlayers(), room.Open(), room.Listed(),
                                        created == createdMs_.end() ? 0 : created->second});
    }
    return r;
}

// The regular tick of the shared directory. The order matters: the view is replaced before claims
// are answered, and pointers into the old view must not be kept across this call.
void NetServer::ClusterStep(Clock::time_point now) {
    if (!cluster_) return;
    if (directoryDirty_) {
        // Cleared before publishing, so several room changes since the last step cost one publish,
        // and a change flagged later in this step goes out with the next one.
        directoryDirty_ = false;
        cluster_->Publish(SelfRecord());
    }
    auto view = cluster_->Current();
    // Compares the snapshot pointers, not their contents: a new snapshot marks the room list dirty
    // even if no server came or went.
    if (view != view_) {
        auto holds = [](const ClusterDirectory::View& v, const std::string& id) {
            return std::any_of(v.others.begin(), v.others.end(),
                               [&](const ServerRecord& r) { return r.id == id; });
        };
        // Servers in the new view but not the old one came up; the loop after it finds the
        // reverse. Both need the old view, so view_ is replaced after them.
        for (const ServerRecord& r : view->others) {
            if (!holds(*view_, r.id))
                eventlog::Info(eventlog::EventLine("server_up")
                                   .Field("server", r.id)
                                   .Field("address", r.address + ":" + std::to_string(r.port)));
        }
        for (const ServerRecord& r : view_->others) {
            if (!holds(*view, r.id))
                eventlog::Info(eventlog::EventLine("server_down").Field("server", r.id));
        }
        view_ = std::move(view);
        roomListDirty_ = true;
    }
    std::erase_if(handedLoad_, [now](const auto& entry) { return entry.second.until <= now; });
    for (const auto& answer : cluster_->TakeClaims()) {
        const auto pending = pendingCreates_.find(answer.request);
        if (pending == pendingCreates_.end()) continue;
        // Moved out before the erase, which destroys the map entry that the iterator refers to.
        const PendingCreate create = std::move(pending->second);
        pendingCreates_.erase(pending);
        // The session is looked up again by id because the player may have left while the claim
        // was on its way.
        const auto it = sessions_.find(create.session);
        Session* s = it == sessions_.end() ? nullptr : it->second.get();
        if (s) s->claiming = false;
        const bool claimed = answer.outcome == ClusterDirectory::ClaimOutcome::Claimed;
        // The player is gone, closing or already in a room, so the room will not be made. A name
        // that was won is released, otherwise it would stay reserved without a room.
        if (!s || s->closing || s->room) {
            if (claimed) cluster_->Release(create.request.name);
            continue;
        }
        net::RoomError error = net::RoomError::None;
        // Winning the name is not enough: the server may have stopped taking rooms in the
        // meantime, and CreateHere can still refuse for reasons of its own.
        if (answer.outcome == ClusterDirectory::ClaimOutcome::Taken)
            error = net::RoomError::NameTaken;
        else if (!claimed)
            error = net::RoomError::TooManyRooms;  // the directory cannot be reached
        else if (!takingRooms_)
            error = net::RoomError::TooManyRooms;
        else
            error = CreateHere(*s, create.request);
        if (error == net::RoomError::None) continue;
        // The name was reserved but no room came of it, so it is given back before the player is
        // told.
        if (claimed) cluster_->Release(create.request.name);
        eventlog::Info(eventlog::EventLine("room_refused")
                           .Field("peer", s->id)
                           .Field("room", create.request.name)
                           .Field("reason", net::RoomErrorName(error)));
        Send(*s, net::RoomFailed{true, error, net::RoomErrorName(error)});
    }
    if (now - lastTicketSweep_ >= std::chrono::seconds(1)) {
        lastTicketSweep_ = now;
        const std::uint64_t wall = WallMs();
        // A spent nonce needs remembering just until its ticket expires, because the expiry check
        // takes over from then. Sweeping once a second keeps the map from growing without a full
        // scan on each step.
        std::erase_if(usedTickets_, [wall](const auto& entry) { return entry.second <= wall; });
    }
}

// Records the creation time that orders the lobby list across servers, and flags the record for
// the next ClusterStep. Does nothing when the server runs alone.
void NetServer::RoomOpened(const Room& room) {
    if (!cluster_) return;
    createdMs_[room.Name()] = WallMs();
    directoryDirty_ = true;
}

// Gives the room's name back to the directory so that it can be claimed again. The room must still
// exist here, as its name is the key.
void NetServer::RoomClosed(const Room& room) {
    if (!cluster_) return;
    createdMs_.erase(room.Name());
    cluster_->Release(room.Name());
    directoryDirty_ = true;
}

// Adds players recently sent to that server to the count it last published: 3 published plus 2
// handed over gives 5.
std::uint64_t NetServer::LoadOf(const ServerRecord& r) const {
    const auto handed = handedLoad_.find(r.id);
    return r.players + (handed == handedLoad_.end() ? 0 : handed->second.players);
}

// The other live server with the fewest players that takes rooms, or null.
const ServerRecord* NetServer::PickServer(std::uint64_t& load) const {
    const ServerRecord* best = nullptr;
    for (const ServerRecord& r : view_->others) {
        // The record's own flag and its room count are both checked, so a server listed at its
        // limit is passed over even if it says it is taking.
        if (!r.taking || r.rooms.size() >= r.maxRooms) continue;
        // The strict comparison keeps the first server on a tie: loads of 4, 2 and 2 pick the
        // second one. The caller's load is written just when a server is chosen, so it means
        // nothing on a null result.
        if (!best || LoadOf(r) < load) best = &r, load = LoadOf(r);
    }
    return best;
}

// Searches the last snapshot of the other servers, not this server's own rooms. The returned
// pointers point into view_ and hold until ClusterStep replaces it; holder may be null and is left
// alone when nothing matches.
const DirectoryRoom* NetServer::FindElsewhere(const std::string& name,
                                              const ServerRecord** holder) const {
    for (const ServerRecord& r : view_->others) {
        for (const DirectoryRoom& room : r.rooms) {
            if (room.name != name) continue;
            if (holder) *holder = &r;
            return &room;
        }
    }
    return nullptr;
}

void NetServer::ClusterCreate(Session& s, const net::CreateRoom& m) {
    auto fail = [&](net::RoomError error) {
        Send(s, net::RoomFailed{true, error, net::RoomErrorName(error)});
    };
    // A quick refusal from what is known locally. The snapshot can lag behind, so for a room made
    // here the directory claim has the final say on the name.
    if (rooms_.Find(m.name) || FindElsewhere(m.name, nullptr))
        return fail(net::RoomError::NameTaken);
    std::uint64_t ownLoad = 0;
    for (const Room& room : rooms_.All()) ownLoad += room.PlayerCount();
    // When this server cannot take the room, another one that can is used even if it is busier.
    const bool hereTakes = takingRooms_ && rooms_.Count() < config_.maxRooms;
    std::uint64_t otherLoad = 0;
    const ServerRecord* other = PickServer(otherLoad);
    // This server keeps the room on a tie.
    if (other && (!hereTakes || otherLoad < ownLoad)) {
        TicketClaims claims;
        claims.kind = TicketClaims::Kind::Create;
        claims.room = m.name;
        claims.open = m.open;
        claims.listed = m.listed;
        claims.maxPlayers = m.maxPlayers;
        // Without this, a burst of creations would all go to the same server until its record
        // caught up. With 5 players here and 2 there, the first room goes there (2 < 5), the
        // second too (4 < 5), and the third stays here (6 is not below 5).
        HandedLoad& handed = handedLoad_[other->id];
        handed.players += kPlacedRoomLoad;
        // Each placement moves the deadline for the server's whole sum to three refresh periods
        // from now: with a refresh of 1000 ms, the extra load drops out 3 seconds after the last
        // placement.
        handed.until = Clock::now() + 3 * std::chrono::milliseconds(config_.cluster.refreshMs);
        return HandOver(s, *other, std::move(claims));
    }
    if (!hereTakes) return fail(net::RoomError::TooManyRooms);
    ClaimAndCreate(s, m);
}

// Starts a creation that finishes later, when ClusterStep collects the directory's answer under
// this request number. The session's id is stored instead of a pointer because the session may end
// first, and the claiming flag makes OnRedeem refuse a ticket meanwhile.
void NetServer::ClaimAndCreate(Session& s, const net::CreateRoom& m) {
    const std::uint64_t request = nextClaim_++;
    pendingCreates_[request] = PendingCreate{s.id, m};
    s.claiming = true;
    cluster_->Claim(request, m.name);
}

// Looks on the other servers alone, so rooms held here have to be handled before this call. The
// open and full checks use the snapshot and spare a pointless move; the holder decides again
// through JoinHere when the ticket is redeemed.
void NetServer::ClusterJoin(Session& s, const net::JoinRoom& m) {
    auto fail = [&](net::RoomError error) {
        Send(s, net::RoomFailed{false, error, net::RoomErrorName(error)});
    };
    const ServerRecord* holder = nullptr;
    const DirectoryRoom* room = FindElsewhere(m.name, &holder);
    if (!room) return fail(net::RoomError::NotFound);
    if (!room->open) return fail(net::RoomError::Closed);
    if (room->players >= room->maxPlayers) return fail(net::RoomError::Full);
    TicketClaims claims;
    claims.kind = TicketClaims::Kind::Join;
    claims.room = m.name;
    HandOver(s, *holder, std::move(claims));
}

// The caller fills in the kind, the room and any room settings; this adds the target, the expiry
// and a random nonce. The target id ties the ticket to one server and the nonce lets that server
// accept it once.
void NetServer::HandOver(Session& s, const ServerRecord& target, TicketClaims claims) {
    claims.server = target.id;
    claims.expiresMs = WallMs() + config_.cluster.ticketLifetimeMs;
    claims.nonce = nonces_();
    const std::string ticket = signer_->Issue(claims);
    const bool create = claims.kind == TicketClaims::Kind::Create;
    // An empty ticket means the claims could not be signed; the player is told the name is invalid
    // and stays where they are.
    if (ticket.empty()) {
        Send(s, net::RoomFailed{create, net::RoomError::InvalidName,
                                net::RoomErrorName(net::RoomError::InvalidName)});
        return;
    }
    ++stats_.handovers;
    eventlog::Info(eventlog::EventLine("handover")
                       .Field("peer", s.id)
                       .Field("room", claims.room)
                       .Field("kind", create ? "create" : "join")
                       .Field("to", target.id));
    Send(s, net::Handover{target.address, target.port, ticket});
}

// The receiving end of HandOver. State and rate checks come before the signature check, so
// repeated requests are turned away at little cost. Until the ticket is read its kind is unknown,
// and those early failures are reported as failed joins.
void NetServer::OnRedeem(Session& s, const net::Redeem& m) {
    auto fail = [&](bool create, net::RoomError error) {
        Send(s, net::RoomFailed{create, error, net::RoomErrorName(error)});
    };
    if (!cluster_) {
        fail(false, net::RoomError::TicketRefused);
        return Strike(s, "a room ticket on a server outside any shared lobby");
    }
    if (s.room || s.claiming) return fail(false, net::RoomError::NotInLobbyState);
    if (!AllowRoomAction(s)) return fail(false, net::RoomError::TooFast);
    TicketClaims claims;
    const std::uint64_t now = WallMs();
    const TicketSigner::Verdict verdict = signer_->Check(m.ticket, serverId_, now, claims);
    // The nonce is looked up just for a ticket that passed the check, as the claims of a refused
    // one mean nothing here.
    if (verdict != TicketSigner::Verdict::Valid || usedTickets_.contains(claims.nonce)) {
        const char* why =
            verdict == TicketSigner::Verdict::Valid ? "replayed" : VerdictName(verdict);
        figures_.Refused("bad_ticket");
        eventlog::Warn(eventlog::EventLine("ticket_refused")
                           .Field("peer", s.id)
                           .Field("address", s.address)
                           .Field("reason", why));
        fail(claims.kind == TicketClaims::Kind::Create, net::RoomError::TicketRefused);
        return Strike(s, std::string("a room ticket (") + why + ")");
    }
    // Spent before the join or creation is tried, so a ticket whose room turns out full or closed
    // cannot be used again and the player needs a new one.
    usedTickets_.emplace(claims.nonce, claims.expiresMs);
    if (claims.kind == TicketClaims::Kind::Join) {
        const net::RoomError error = JoinHere(s, claims.room);
        if (error != net::RoomError::None) fail(false, error);
        return;
    }
    // The sender chose this server from a snapshot, so capacity and name are checked again now.
    if (!takingRooms_ || rooms_.Count() >= config_.maxRooms)
        return fail(true, net::RoomError::TooManyRooms);
    if (rooms_.Find(claims.room)) return fail(true, net::RoomError::NameTaken);
    // Goes through the same directory claim as a local creation, since the sending server reserved
    // no name. The result reaches the player from ClusterStep.
    ClaimAndCreate(s, net::CreateRoom{claims.room, claims.open, claims.listed, claims.maxPlayers});
}

// The lobby's list across the servers: every listed room, oldest first.
net::RoomList NetServer::ClusterRoomList() const {
    struct Entry {
        std::uint64_t created;
        net::RoomEntry room;
    };
    std::vector<Entry> entries;
    for (const Room& room : rooms_.All()) {
        if (!room.Listed()) continue;
        const auto created = createdMs_.find(room.Name());
        // A room without a recorded time gets 0 and so sorts to the front as the oldest.
        entries.push_back({created == createdMs_.end() ? 0 : created->second, room.Entry()});
    }
    for (const ServerRecord& r : view_->others) {
        for (const DirectoryRoom& room : r.rooms) {
            if (!room.listed) continue;
            // These names arrive from other servers' records, so they are cleaned and cut to the
            // length limit before going to players.
            entries.push_back(
                {room.createdMs, net::RoomEntry{net::CleanText(room.name, net::kMaxNameBytes),
                                                room.players, room.maxPlayers, room.open}});
        }
    }
    // Stable, so equal times keep this server's rooms ahead of the others: own 50, then 20 and 50
    // from elsewhere, become 20, own 50, other 50.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.created < b.created; });
    net::RoomList list;
    for (const Entry& e : entries) {
        // The cut comes after sorting, so when there are too many rooms the newest ones are left
        // out.
        if (list.rooms.size() == net::kMaxListedRooms) break;
        list.rooms.push_back(e.room);
    }
    return list;
}

}  // namespace drav::netserver
