// What the server does with each message a client may send.
#include "services/netserver/net_server.h"

#include "platform/net/overload.h"

#include "services/eventlog/event_line.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace drav::netserver {

namespace {

// The match is exact, and an empty list accepts no version at all.
bool IsAccepted(const std::vector<std::string>& versions, const std::string& version) {
    return std::find(versions.begin(), versions.end(), version) != versions.end();
}

std::string JoinList(const std::vector<std::string>& items) {
    std::string out;
    // The debug format quotes and escapes each item, so the versions 1.0 and 1.1 come out as
    // "1.0", "1.1".
    for (const auto& item : items) out += (out.empty() ? "" : ", ") + fmt::format("{:?}", item);
    return out;
}

}  // namespace

void NetServer::Handle(Session& s, net::ClientMessage& message) {
    // Even a keep-alive closes the connection if it comes before the hello, so the handlers below,
    // OnHello apart, can count on a welcomed session.
    if (!s.welcomed && !std::holds_alternative<net::Hello>(message)) {
        return Kick(s, net::RefusalCode::WrongProtocol, "message before hello");
    }
    // The message is passed as non-const because some handlers move its payload into the relay, so
    // the caller must not use its contents afterwards.
    std::visit(net::Overload{
                   [&](net::Hello& m) { OnHello(s, m); },
                   [&](net::KeepAlive&) {},
                   [&](net::SetName& m) { OnSetName(s, m); },
                   [&](net::JoinLobby&) { OnJoinLobby(s); },
                   [&](net::LeaveLobby&) { OnLeaveLobby(s); },
                   [&](net::CreateRoom& m) { OnCreateRoom(s, m); },
                   [&](net::JoinRoom& m) { OnJoinRoom(s, m); },
                   [&](net::LeaveRoom&) { OnLeaveRoom(s); },
                   [&](net::LoadScene& m) { OnLoadScene(s, m); },
                   [&](net::Instantiate& m) { OnInstantiate(s, m); },
                   [&](net::Destroy& m) { OnDestroy(s, m); },
                   [&](net::Rpc& m) { OnRpc(s, m); },
                   [&](net::StateBatch& m) { OnStateBatch(s, m); },
                   [&](net::RequestViewIds&) { OnRequestViewIds(s); },
                   [&](net::Redeem& m) { OnRedeem(s, m); },
               },
               message);
}

void NetServer::OnHello(Session& s, const net::Hello& m) {
    // A repeated hello costs a strike and changes nothing: name and welcome stay as the first one
    // left them.
    if (s.welcomed) return Strike(s, "a second hello");
    // The checks run from protocol to application to version, and the first mismatch decides the
    // code the client is refused with.
    if (m.protocol != net::kProtocolVersion) {
        return Kick(s, net::RefusalCode::WrongProtocol,
                    "protocol " + std::to_string(m.protocol) + " is not " +
                        std::to_string(net::kProtocolVersion));
    }
    if (m.appId != config_.appId) {
        return Kick(s, net::RefusalCode::WrongAppId,
                    fmt::format("unknown application id {:?}", m.appId));
    }
    if (!IsAccepted(config_.appVersions, m.appVersion)) {
        return Kick(s, net::RefusalCode::WrongAppVersion,
                    fmt::format("application version {:?} is not accepted; this server runs {}",
                                m.appVersion, JoinList(config_.appVersions)));
    }
    // This is set only once all the checks have passed, because Handle lets every other message
    // through on the strength of it.
    s.welcomed = true;
    s.name = m.playerName;
    eventlog::Info(eventlog::EventLine("hello")
                       .Field("peer", s.id)
                       .Field("address", s.address)
                       .Field("name", s.name)
                       .Field("version", m.appVersion));
    Send(s, net::Welcome{});
}

void NetServer::OnSetName(Session& s, const net::SetName& m) {
    s.name = m.name;
    // Outside a room the test stops at the first half, so a rename there spends no room action.
    if (!s.room || !AllowRoomAction(s)) return;
    Broadcast(*s.room, net::PlayerRenamed{{s.actor, s.name}}, s.actor);
}

// Lobby and room changes are what make the server send to other players; each player may
// make a few a second.
bool NetServer::AllowRoomAction(Session& s) {
    // Each change costs one token. A refusal also counts as a strike, so a client that keeps
    // pushing past its rate moves towards being closed.
    if (s.roomActions->Take(1, Clock::now())) return true;
    Strike(s, "a lobby or room change beyond its rate");
    return false;
}

void NetServer::OnJoinLobby(Session& s) {
    // A request from inside a room or from the lobby itself is ignored without a reply or a
    // strike.
    if (s.room || s.inLobby) return;
    s.inLobby = true;
    Send(s, net::LobbyJoined{});
    // The list follows LobbyJoined at once, so a newcomer need not wait for the next change to see
    // the rooms.
    SendRoomList(s);
}

void NetServer::OnLeaveLobby(Session& s) {
    if (!s.inLobby) return;
    s.inLobby = false;
    Send(s, net::LobbyLeft{});
}

void NetServer::OnCreateRoom(Session& s, const net::CreateRoom& m) {
    auto fail = [&](net::RoomError error) {
        // The leading true marks a failed creation; OnJoinRoom sends false in the same message.
        Send(s, net::RoomFailed{true, error, net::RoomErrorName(error)});
    };
    // The state is tested before the rate, so a request made in the wrong state spends no token.
    if (s.room || s.claiming) return fail(net::RoomError::NotInLobbyState);
    if (!AllowRoomAction(s)) return fail(net::RoomError::TooFast);
    if (m.name.empty()) return fail(net::RoomError::InvalidName);
    // From here ClusterCreate takes over the request, and takingRooms_ is consulted only by a
    // server without a cluster.
    if (cluster_) return ClusterCreate(s, m);
    if (!takingRooms_) return fail(net::RoomError::TooManyRooms);
    const net::RoomError error = CreateHere(s, m);
    if (error != net::RoomError::None) fail(error);
}

net::RoomError NetServer::CreateHere(Session& s, const net::CreateRoom& m) {
    // Zero asks for the server's own limit, and larger wishes are cut to it: with maxRoomPlayers
    // at 16, 0 gives 16, 4 gives 4 and 40 gives 16.
    const std::uint8_t limit =
        m.maxPlayers == 0 ? config_.maxRoomPlayers : std::min(m.maxPlayers, config_.maxRoomPlayers);
    net::RoomError error = net::RoomError::None;
    Room* opened =
        rooms_.Open(m.name, m.open, m.listed, limit,
                    RoomLimits{config_.maxViewsPerActor, config_.maxViewsPerRoom}, error);
    if (!opened) return error;
    Room& room = *opened;
    RoomOpened(room);
    eventlog::Info(eventlog::EventLine("room_created")
                       .Field("peer", s.id)
                       .Field("room", room.Name())
                       .Field("max_players", limit)
                       .Field("listed", room.Listed())
                       .Field("open", room.Open()));
    // The creator is the first one in, so Room::Add makes it the master client. It enters without
    // the checks in JoinHere and so gets into a room created closed.
    EnterRoom(s, room);
    return net::RoomError::None;
}

void NetServer::OnJoinRoom(Session& s, const net::JoinRoom& m) {
    auto fail = [&](net::RoomError error) {
        Send(s, net::RoomFailed{false, error, net::RoomErrorName(error)});
    };
    if (s.room || s.claiming) return fail(net::RoomError::NotInLobbyState);
    if (!AllowRoomAction(s)) return fail(net::RoomError::TooFast);
    // A room held by this server is joined directly even in a cluster; only a name unknown here
    // goes to ClusterJoin.
    if (cluster_ && !rooms_.Find(m.name)) return ClusterJoin(s, m);
    const net::RoomError error = JoinHere(s, m.name);
    if (error != net::RoomError::None) fail(error);
}

net::RoomError NetServer::JoinHere(Session& s, const std::string& name) {
    Room* found = rooms_.Find(name);
    if (!found) return net::RoomError::NotFound;
    Room& room = *found;
    if (!room.Open()) return net::RoomError::Closed;
    // Room::Add does not enforce the limit itself, so this test is what keeps a join from
    // overfilling the room.
    if (room.Full()) return net::RoomError::Full;
    EnterRoom(s, room);
    return net::RoomError::None;
}

void NetServer::EnterRoom(Session& s, Room& room) {
    // The reference points into the room's member vector, so it is used only while the reply is
    // built, before anything could add or remove a player.
    RoomMember& member = room.Add(&s, config_.viewIdBlock);
    s.room = &room;
    s.actor = member.actor;
    s.inLobby = false;
    // An unlisted room never shows in the lobby list, so only listed rooms mark it as changed,
    // while the directory is marked for every room.
    if (room.Listed()) roomListDirty_ = true;
    directoryDirty_ = true;

    net::RoomJoined joined;
    joined.name = room.Name();
    joined.open = room.Open();
    joined.listed = room.Listed();
    joined.maxPlayers = room.MaxPlayers();
    joined.actor = member.actor;
    joined.master = room.Master();
    // Add has already run, so the newcomer finds itself in this list too.
    for (const RoomMember& m : room.Members()) joined.players.push_back({m.actor, m.session->name});
    joined.scene = room.Scene();
    joined.firstViewId = member.grants.front().first;
    // The range is sent as start and length: [257, 513) becomes 257 and 256.
    joined.viewIdCount = member.grants.front().end - member.grants.front().first;
    Send(s, joined);
    const std::vector<net::ViewId> cached = room.CachedViews();
    // Existing objects are queued by id rather than sent here, so a room full of them does not go
    // out in one burst. The session joins replaying_ only if there is something to replay.
    s.replay.assign(cached.begin(), cached.end());
    if (!s.replay.empty()) replaying_.push_back(s.id);
    Broadcast(room, net::PlayerEntered{{s.actor, s.name}}, s.actor);
    eventlog::Info(eventlog::EventLine("room_entered")
                       .Field("peer", s.id)
                       .Field("name", s.name)
                       .Field("room", room.Name())
                       .Field("actor", s.actor)
                       .Field("players", room.PlayerCount())
                       .Field("max_players", room.MaxPlayers()));
}

void NetServer::OnLeaveRoom(Session& s) {
    if (!s.room) return;
    LeaveRoom(s);
    Send(s, net::RoomLeft{});
}

// Does the leaving without answering the client; OnLeaveRoom adds the RoomLeft reply. Calling it
// for a session outside any room does nothing.
void NetServer::LeaveRoom(Session& s) {
    if (!s.room) return;
    Room& room = *s.room;
    // The number is copied because the session's own is cleared next, while Remove and the
    // announcements still need it.
    const net::ActorNumber actor = s.actor;
    s.room = nullptr;
    s.actor = 0;
    // Ids still waiting for replay belong to the room being left and must not carry over into the
    // next one.
    s.replay.clear();
    const Room::Departure departure = room.Remove(actor);
    if (room.Listed()) roomListDirty_ = true;
    directoryDirty_ = true;
    eventlog::Info(eventlog::EventLine("room_left")
                       .Field("peer", s.id)
                       .Field("actor", actor)
                       .Field("name", s.name)
                       .Field("room", room.Name())
                       .Field("objects_removed", departure.views.size()));
    // CloseRoom destroys the room, so the reference is dead after this and the function has to
    // return; with no players left there is nobody to tell.
    if (room.Empty()) return CloseRoom(room);
    // The new master is announced before the departure, so that whatever a player does on
    // seeing the other leave (the game loads a scene for the room) it does as master.
    for (const net::ViewId view : departure.views) Broadcast(room, net::Destroyed{actor, view}, 0);
    // This is 0 unless the leaver was the master, so an ordinary departure sends no master change.
    if (departure.newMaster != 0) Broadcast(room, net::MasterChanged{departure.newMaster}, 0);
    Broadcast(room, net::PlayerLeft{actor}, 0);
}

void NetServer::CloseRoom(Room& room) {
    eventlog::Info(eventlog::EventLine("room_closed").Field("room", room.Name()));
    // RoomClosed gets the room while it still exists; the Close after it destroys the object.
    RoomClosed(room);
    rooms_.Close(room);
}

void NetServer::OnLoadScene(Session& s, const net::LoadScene& m) {
    if (!s.room) return;
    if (s.room->Master() != s.actor)
        return Strike(s, "a scene load from a player who is not the master client");
    // The scene is switched before the relay, so objects made from now on are judged against the
    // new one. The dropped objects are only counted in the log, and no Destroyed goes out for
    // them.
    const std::size_t dropped = s.room->SetScene(m.scene);
    eventlog::Info(eventlog::EventLine("scene_loaded")
                       .Field("room", s.room->Name())
                       .Field("scene", m.scene.ToString())
                       .Field("objects_forgotten", dropped));
    Broadcast(*s.room, net::SceneLoad{s.actor, m.scene}, s.actor);
}

void NetServer::OnInstantiate(Session& s, net::Instantiate& m) {
    if (!s.room) return;
    Room& room = *s.room;
    // A refused object is destroyed on its creator too, so no peer keeps a copy of it.
    const auto refuse = [&] { Send(s, net::Destroyed{s.actor, m.viewId}); };
    switch (room.AddView(s.actor, m)) {
        case Room::AddResult::Added:
            // AddView has stored its own copy of the object for later joiners, so the message can
            // be moved into the relay.
            return Broadcast(room, net::Instantiated{s.actor, std::move(m)}, s.actor);
        case Room::AddResult::NotGranted:
            return Strike(
                s, "an object with view id " + std::to_string(m.viewId) + " it was not granted");
        case Room::AddResult::WrongScene:
            refuse();
            return Strike(s, fmt::format("an object of scene {:?} in a room of scene {:?}",
                                         m.scene.ToString(), room.Scene().ToString()));
        case Room::AddResult::PlayerLimit:
        case Room::AddResult::RoomLimit: {
            refuse();
            // Reaching a limit is counted but costs no strike, unlike the other refusals.
            ++stats_.rejected;
            figures_.Refused("object_limit");
            // Only the first refusal of a session is logged, so a client stuck at its limit cannot
            // fill the log; the counters above still see each one.
            if (s.limitLogged) return;
            s.limitLogged = true;
            // Both limits share this branch, so the cause is worked out again. AddView tests the
            // player's limit first, and this does too: with both reached, the log names the
            // player's. The member exists, or AddView would have answered NotGranted.
            const bool own = room.Member(s.actor)->views.size() >= config_.maxViewsPerActor;
            eventlog::Warn(eventlog::EventLine("object_refused")
                               .Field("peer", s.id)
                               .Field("address", s.address)
                               .Field("room", room.Name())
                               .Field("limit", own ? fmt::format("a player may own {} objects",
                                                                 config_.maxViewsPerActor)
                                                   : fmt::format("a room holds {} objects",
                                                                 config_.maxViewsPerRoom)));
            return;
        }
    }
}

void NetServer::OnDestroy(Session& s, const net::Destroy& m) {
    if (!s.room) return;
    switch (s.room->Check(s.actor, m.viewId)) {
        case Room::Ownership::Owned:
            // Removing the record first also takes the object out of what later joiners are sent.
            s.room->RemoveView(m.viewId);
            Broadcast(*s.room, net::Destroyed{s.actor, m.viewId}, s.actor);
            return;
        case Room::Ownership::Foreign:
            return Strike(s, "destroying view " + std::to_string(m.viewId) + " of another player");
        case Room::Ownership::Unknown:
            return;  // already gone
    }
}

void NetServer::OnRpc(Session& s, net::Rpc& m) {
    // The view only has to exist in this room: the sender need not own it, unlike for a destroy or
    // a state update.
    if (!s.room || !s.room->HasView(m.viewId))
        return;  // stale: the object went with its owner or scene
    Broadcast(*s.room, net::RpcRelay{s.actor, std::move(m)}, s.actor);
}

void NetServer::OnStateBatch(Session& s, net::StateBatch& m) {
    if (!s.room) return;
    Room& room = *s.room;
    bool foreign = false;
    // Only the sender's own views stay in the batch. If it carries 3 (its own), 300 (another
    // player's) and 9 (already gone), 3 is relayed, 300 brings a strike and 9 is dropped silently.
    std::erase_if(m.views, [&](const net::ViewState& view) {
        const Room::Ownership who = room.Check(s.actor, view.viewId);
        foreign = foreign || who == Room::Ownership::Foreign;
        return who != Room::Ownership::Owned;
    });
    // The strike is given once for the batch, however many foreign views it held.
    if (foreign) Strike(s, "a state stream for a view of another player");
    // The strike may have set the session closing, in which case even its own views are no longer
    // relayed.
    if (m.views.empty() || s.closing) return;
    Broadcast(room, net::StateRelay{s.actor, std::move(m)}, s.actor, net::Channel::Stream);
}

void NetServer::OnRequestViewIds(Session& s) {
    if (!s.room) return;
    // A refused grant gets no answer: the player still holds two blocks, or the room's ids have
    // run out.
    if (auto range = s.room->Grant(s.actor, config_.viewIdBlock)) {
        Send(s, net::ViewIdGrant{range->first, range->end - range->first});
    }
}

}  // namespace drav::netserver
