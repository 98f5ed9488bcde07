#pragma once

#include "platform/net/protocol.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace drav::netserver {

struct Session;

/// A block of view ids [first, end) granted to one player.
struct ViewRange {
    net::ViewId first = 0;
    net::ViewId end = 0;
};

/// One player in a room.
struct RoomMember {
    net::ActorNumber actor = 0;
    Session* session = nullptr;
    std::vector<ViewRange> grants;          ///< blocks not yet used up, ascending
    net::ViewId lastViewId = 0;             ///< ids are taken in ascending order
    std::unordered_set<net::ViewId> views;  ///< the player's live objects
};

/// A networked object the room knows, kept to replay for players who join later.
struct ViewRecord {
    net::ActorNumber owner = 0;
    net::Instantiate object;
};

/// How many networked objects a room keeps: each one is relayed, cached and replayed to
/// every player who joins later, so their number bounds the room's memory and join cost.
struct RoomLimits {
    std::size_t viewsPerActor = 500;
    std::size_t viewsPerRoom = 1000;
};

/// A room: its players, the master client, its scene and its networked objects.
/// Pure bookkeeping; the server decides what to send.
class Room {
  public:
    /// An empty room; its first player becomes the master client.
    Room(std::string name, bool open, bool listed, std::uint8_t maxPlayers, RoomLimits limits = {});

    const std::string& Name() const { return name_; }             ///< unique on the server
    bool Open() const { return open_; }                           ///< others may join
    bool Listed() const { return listed_; }                       ///< shown in the lobby
    std::uint8_t MaxPlayers() const { return maxPlayers_; }       ///< the player limit
    std::size_t PlayerCount() const { return members_.size(); }   ///< players in it now
    bool Empty() const { return members_.empty(); }               ///< closes when true
    bool Full() const { return members_.size() >= maxPlayers_; }  ///< refuses joiners
    net::ActorNumber Master() const { return master_; }           ///< the master client
    const net::SceneRef& Scene() const { return scene_; }         ///< as the master loaded it
    const std::vector<RoomMember>& Members() const { return members_; }  ///< ascending actors
    std::size_t ViewCount() const { return views_.size(); }              ///< live objects

    /// Adds a player with its first block of view ids; the first player becomes master.
    RoomMember& Add(Session* session, std::uint32_t viewBlock);

    /// What a departure changed.
    struct Departure {
        std::vector<net::ViewId> views;  ///< the player's objects, now removed
        net::ActorNumber newMaster = 0;  ///< set when the master role moved
    };
    /// Removes a player and its objects (in time proportional to its own objects); the
    /// master role passes to the lowest remaining actor.
    Departure Remove(net::ActorNumber actor);

    RoomMember* Member(net::ActorNumber actor);

    /// Grants another block of view ids unless the player still holds two unused ones.
    std::optional<ViewRange> Grant(net::ActorNumber actor, std::uint32_t viewBlock);

    /// Why an instantiation was refused.
    enum class AddResult { Added, NotGranted, WrongScene, PlayerLimit, RoomLimit };
    /// Records an object whose id must come from the owner's grants, above its last id, made
    /// in the room's scene (any scene until the master client has loaded one), within the
    /// limits.
    AddResult AddView(net::ActorNumber owner, const net::Instantiate& object);

    /// Who may act on a view.
    enum class Ownership { Owned, Foreign, Unknown };
    Ownership Check(net::ActorNumber actor, net::ViewId view) const;
    bool HasView(net::ViewId view) const { return views_.contains(view); }
    /// The record of a live object, or null.
    const ViewRecord* Find(net::ViewId view) const;
    /// Removes one object.
    void RemoveView(net::ViewId view);

    /// The master client loaded a scene: it becomes the room's scene and objects made in
    /// any other scene are forgotten (they went with their scene). Returns how many went.
    std::size_t SetScene(const net::SceneRef& scene);

    /// The ids of the objects to replay for a joining player, in creation order.
    std::vector<net::ViewId> CachedViews() const;

    /// The room as the lobby lists it.
    net::RoomEntry Entry() const;

    /// What is wrong with the room's bookkeeping (the player limit, the master client, who
    /// owns which object, the limits, the caches agreeing), or empty when nothing is.
    std::string BrokenInvariant() const;

  private:
    using Records = std::list<ViewRecord>;

    std::string name_;
    bool open_;
    bool listed_;
    std::uint8_t maxPlayers_;
    RoomLimits limits_;
    std::vector<RoomMember> members_;  ///< ascending actor numbers
    net::ActorNumber master_ = 0;
    net::ActorNumber nextActor_ = 1;
    net::ViewId nextViewId_ = 1;
    net::SceneRef scene_;
    Records records_;  ///< creation order
    std::unordered_map<net::ViewId, Records::iterator> views_;
};

}  // namespace drav::netserver
