// How the client applies what the server sent: one queued item at a time, in arrival
// order, on the main thread, and not at all while delivery is paused.
#include "platform/net/net_client.h"

#include "platform/log/log.h"
#include "platform/net/overload.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace drav::net {

namespace {}  // namespace

// Calls every listener registered at the start of the round that is still registered when its turn
// comes. A listener added during the round waits for the next event. The template is defined in
// this source file, so only code here can instantiate it.
template <class F>
void NetClient::Notify(F&& call) {
    // Iterating over a copy keeps the loop valid when a callback adds or removes listeners. A
    // removed pointer is only compared against the live list, not dereferenced, so a listener may
    // be destroyed once it is removed.
    const std::vector<NetListener*> snapshot = listeners_;
    for (NetListener* listener : snapshot) {
        // A listener removed by an earlier one in this round is skipped.
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
            call(*listener);
    }
}

// The pause flag is tested before every item, so a pause set by a listener or hook stops delivery
// right after the current item and leaves the rest queued in order.
void NetClient::Deliver() {
    delivering_ = true;
    while (!paused_ && !inbound_.empty()) {
        // The item leaves the queue before it is applied, so its handler works on an object that
        // changes to the queue cannot invalidate.
        Inbound item = std::move(inbound_.front());
        inbound_.pop_front();
        Apply(item);
    }
    delivering_ = false;
}

// A lost link travels through the same queue as the messages, so everything that arrived before
// the loss is applied before the disconnect is reported.
void NetClient::Apply(Inbound& item) {
    if (auto* lost = std::get_if<LinkLost>(&item)) return ApplyLinkLost(*lost);
    Apply(std::get<ServerMessage>(item));
}

// Each alternative of the message variant needs a handler here, including those that do nothing.
// Handlers update the client's state before notifying, so a listener that queries the client sees
// the new situation.
void NetClient::Apply(ServerMessage& message) {
    std::visit(Overload{
                   [&](Welcome&) {
                       // Set first, because JoinLobby refuses while the client is not connected.
                       state_ = State::Connected;
                       if (handingOver_) {
                           Log::Info("net: at the room's server; presenting the ticket");
                           // The exchange empties the stored ticket, so it is presented once.
                           // Returning here keeps the move between servers hidden: no lobby
                           // request and no second OnConnectedToMaster.
                           SendMessage(Redeem{std::exchange(ticket_, {})});
                           return;
                       }
                       Log::Info(fmt::format("net: connected to the master server"));
                       if (autoJoinLobby_) JoinLobby();
                       Notify([](NetListener& l) { l.OnConnectedToMaster(); });
                   },
                   [&](LobbyJoined&) {
                       inLobby_ = true;
                       lobbyRequested_ = false;
                       Notify([](NetListener& l) { l.OnJoinedLobby(); });
                   },
                   [&](LobbyLeft&) {
                       inLobby_ = false;
                       roomList_.clear();
                       Notify([](NetListener& l) { l.OnLeftLobby(); });
                   },
                   [&](net::RoomList& m) {
                       // Each message replaces the whole list instead of amending it. The type is
                       // written net::RoomList because the member function RoomList hides the
                       // plain name inside the class.
                       roomList_.clear();
                       for (const auto& r : m.rooms)
                           roomList_.push_back({r.name, r.players, r.maxPlayers, r.open});
                       Notify([&](NetListener& l) { l.OnRoomListUpdate(roomList_); });
                   },
                   [&](RoomJoined& m) { ApplyRoomJoined(m); },
                   [&](RoomFailed& m) {
                       roomRequested_ = false;
                       // Refused at the room's server: its lobby is the same lobby.
                       const bool movedHere = std::exchange(handingOver_, false);
                       // After a handover the message answers the ticket, so the kind of request
                       // the game made comes from handoverCreate_. A handed-over creation thus
                       // ends in OnCreateRoomFailed even if m.create is false.
                       const bool create = movedHere ? handoverCreate_ : m.create;
                       Log::Info(fmt::format("net: {} room failed: {}",
                                             create ? "creating a" : "joining a", m.text));
                       if (create)
                           Notify([&](NetListener& l) { l.OnCreateRoomFailed(m.error, m.text); });
                       else
                           Notify([&](NetListener& l) { l.OnJoinRoomFailed(m.error, m.text); });
                       if (movedHere && autoJoinLobby_) JoinLobby();
                   },
                   [&](RoomLeft&) {
                       // The room must be gone before JoinLobby below, which refuses while the
                       // client is in one. Here the event precedes the lobby request, the reverse
                       // of the order after a welcome.
                       ClearRoom();
                       Log::Info(fmt::format("net: left the room"));
                       Notify([](NetListener& l) { l.OnLeftRoom(); });
                       if (autoJoinLobby_) JoinLobby();
                   },
                   [&](PlayerEntered& m) {
                       if (!room_) return;
                       room_->players.push_back(m.player);
                       // Restores the ascending actor order that NetRoomState promises: players 1
                       // and 4 joined by 3 become 1, 3, 4.
                       std::sort(room_->players.begin(), room_->players.end(),
                                 [](const PlayerEntry& a, const PlayerEntry& b) {
                                     return a.actor < b.actor;
                                 });
                       const NetPlayer player = PlayerFor(m.player.actor);
                       Notify([&](NetListener& l) { l.OnPlayerEnteredRoom(player); });
                   },
                   [&](PlayerLeft& m) {
                       if (!room_) return;
                       // Taken before the erase, while the player's entry still exists, so the
                       // event can describe who left.
                       const NetPlayer player = PlayerFor(m.actor);
                       std::erase_if(room_->players,
                                     [&](const PlayerEntry& p) { return p.actor == m.actor; });
                       Notify([&](NetListener& l) { l.OnPlayerLeftRoom(player); });
                   },
                   [&](PlayerRenamed& m) {
                       if (!room_) return;
                       for (auto& p : room_->players) {
                           if (p.actor == m.player.actor) p.name = m.player.name;
                       }
                   },
                   [&](MasterChanged& m) {
                       if (!room_) return;
                       // Updated before the event, so IsMasterClient already gives the new answer
                       // inside OnMasterClientSwitched.
                       room_->master = m.actor;
                       const NetPlayer player = PlayerFor(m.actor);
                       Notify([&](NetListener& l) { l.OnMasterClientSwitched(player); });
                   },
                   [&](SceneLoad& m) {
                       if (!room_) return;
                       // Recorded even when the scene is not followed, so CurrentRoom shows what
                       // the master client loaded.
                       room_->scene = m.scene;
                       FollowScene(m.scene);
                   },
                   [&](Instantiated& m) { ApplyInstantiated(m); },
                   [&](Destroyed& m) {
                       const auto it = views_.find(m.viewId);
                       // Only the view's owner can remove it; a message from another actor, or for
                       // a view already gone, is ignored.
                       if (it == views_.end() || it->second.owner != m.sender) return;
                       ForgetView(m.viewId);
                       if (hooks_) hooks_->DestroyView(m.viewId);
                   },
                   [&](RpcRelay& m) { ApplyRpc(m); },
                   [&](StateRelay& m) { ApplyState(m); },
                   // Handled as they arrive, never queued:
                   [&](Refusal&) {},
                   [&](ViewIdGrant&) {},
                   [&](Handover&) {},
               },
               message);
}

// Ends every pending request and handover, then builds the room from the message. Scene following
// starts before OnJoinedRoom is raised, so a listener may find a load already under way.
void NetClient::ApplyRoomJoined(RoomJoined& m) {
    roomRequested_ = false;
    handingOver_ = false;
    inLobby_ = false;
    lobbyRequested_ = false;
    leavingRoom_ = false;
    localActor_ = m.actor;
    room_ = NetRoomState{m.name, m.open, m.listed, m.maxPlayers, m.master, std::move(m.players),
                         m.scene};
    // The local entry takes the name held here, whatever name the message carries for this player.
    for (auto& p : room_->players) {
        if (p.actor == localActor_) p.name = localName_;
    }
    // Ids left from an earlier room are discarded before this room's block is added.
    viewIds_.Reset();
    viewIds_.Add(m.firstViewId, m.viewIdCount);
    viewIdBlock_ = m.viewIdCount;
    streamSeq_ = 0;
    Log::Info(fmt::format("net: joined room '{}' as actor {} ({} players)", room_->name,
                          localActor_, room_->players.size()));
    if (room_->scene.IsSet()) FollowScene(room_->scene);
    Notify([](NetListener& l) { l.OnJoinedRoom(); });
}

void NetClient::FollowScene(const SceneRef& scene) {
    if (!autoSyncScene_ || !hooks_) return;
    // A load in progress counts as the current scene. With A active and B loading, a message
    // naming B changes nothing, while one naming A starts a load of A.
    const SceneRef current = loadingScene_ ? *loadingScene_ : hooks_->ActiveScene();
    if (current.Matches(scene)) return;
    Log::Info(fmt::format("net: following the room to scene {}", scene.ToString()));
    BeginSceneLoad(scene);
}

void NetClient::ApplyInstantiated(Instantiated& m) {
    // A repeated view id keeps the existing record and creates no second object.
    if (!room_ || views_.contains(m.object.viewId)) return;
    views_[m.object.viewId] = ViewRecord{.owner = m.owner, .lastSent = {}, .lastSentAt = {}};
    if (!hooks_) return;
    const NetObject object{
        m.object.viewId, m.owner, m.object.templateName, m.object.position, m.object.rotation,
        m.object.group,  false};
    if (!hooks_->InstantiateView(object)) {
        Log::Warn(
            fmt::format("net: networked copy {} of actor {} dropped: template '{}' is unknown",
                        object.viewId, m.owner, object.templateName));
    }
}

// Unlike state and destruction, a call needs only a known view: its sender need not own it, and is
// passed on to the hook.
void NetClient::ApplyRpc(RpcRelay& m) {
    if (!views_.contains(m.call.viewId)) {
        Log::Warn(
            fmt::format("net: remote call '{}' from actor {} dropped: view {} is unknown here",
                        m.call.method, m.sender, m.call.viewId));
        return;
    }
    if (hooks_) hooks_->DeliverRpc(m.call.viewId, m.call.method, m.call.args, m.sender);
}

// Views are judged one by one, so an unknown, foreign or stale entry does not hold back the rest
// of the batch.
void NetClient::ApplyState(StateRelay& m) {
    for (ViewState& view : m.batch.views) {
        const auto it = views_.find(view.viewId);
        if (it == views_.end() || it->second.owner != m.sender) continue;
        ViewRecord& record = it->second;
        if (m.batch.seq <= record.lastSeq) continue;  // a late tick never overwrites a newer one
        // With 7 stored, batches 6 and 7 are skipped and 8 is applied. The number advances even
        // without hooks.
        record.lastSeq = m.batch.seq;
        if (!hooks_) continue;
        StateStream stream = StateStream::ForReading(std::move(view.values));
        hooks_->SerializeView(view.viewId, stream);
        // Checked after the hook has read, so values it already consumed stay applied. The flag
        // limits the warning to one per view record, since a mismatch would otherwise repeat with
        // each tick.
        if ((stream.Failed() || stream.Remaining() > 0) && !record.streamWarned) {
            record.streamWarned = true;
            Log::Warn(fmt::format(
                "net: state of view {} does not match its reader ({} values, reader {})",
                view.viewId, stream.Values().size(),
                stream.Failed() ? "wanted more or other kinds" : "left some unread"));
        }
    }
}

// Does nothing outside a room, so both a normal leave and a lost link can call it. It raises no
// events; callers do that.
void NetClient::ClearRoom() {
    if (!room_) return;
    std::vector<ViewId> ids;
    ids.reserve(views_.size());
    for (const auto& [id, record] : views_) ids.push_back(id);
    // Hash map order is unspecified; sorting makes objects go in ascending id order.
    std::sort(ids.begin(), ids.end());
    // Emptied before the hooks run, so a hook that calls back finds no views and cannot disturb
    // the loop, which uses its own id list.
    views_.clear();
    ownViews_.clear();
    if (hooks_) {
        for (const ViewId id : ids) hooks_->DestroyView(id);
    }
    room_.reset();
    localActor_ = 0;
    leavingRoom_ = false;
    roomRequested_ = false;
    viewIds_.Reset();
}

void NetClient::ApplyLinkLost(const LinkLost& lost) {
    // Remembered now because ClearRoom resets room_, and OnLeftRoom is due only if there was a
    // room.
    const bool wasInRoom = room_.has_value();
    // The room's server could not be reached or refused the client: the room request failed,
    // and the connection with it.
    if (std::exchange(handingOver_, false)) {
        // An unreachable server and a refusal share this one error code; the text from the link
        // tells them apart.
        const RoomError error = RoomError::TicketRefused;
        const std::string text = lost.info.text;
        if (handoverCreate_)
            Notify([&](NetListener& l) { l.OnCreateRoomFailed(error, text); });
        else
            Notify([&](NetListener& l) { l.OnJoinRoomFailed(error, text); });
    }
    ClearRoom();
    inLobby_ = false;
    lobbyRequested_ = false;
    roomRequested_ = false;
    roomList_.clear();
    state_ = State::Disconnected;
    // The state is reset and the host closed before the last two events, so OnDisconnected finds
    // the client fully disconnected.
    CloseHost();
    if (wasInRoom) Notify([](NetListener& l) { l.OnLeftRoom(); });
    Notify([&](NetListener& l) { l.OnDisconnected(lost.info); });
}

}  // namespace drav::net
