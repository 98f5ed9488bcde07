/*
 * Keeps one room's players, id grants and live objects in step. Objects live in a list in creation
 * order, an index maps each view id to its list position, and each member holds the set of ids it
 * owns, so adding or removing an object has to touch all three. Ids come from a single rising
 * counter: Add and Grant hand out blocks of it and AddView uses them up. BrokenInvariant
 * cross-checks these structures without changing them.
 */
#include "services/netserver/room.h"

#include <algorithm>

namespace drav::netserver {

Room::Room(std::string name, bool open, bool listed, std::uint8_t maxPlayers, RoomLimits limits)
    : name_(std::move(name)),
      open_(open),
      listed_(listed),
      maxPlayers_(maxPlayers),
      limits_(limits) {}

// The player limit is not checked here, so callers test Full first. The returned reference points
// into a vector and holds only until the next Add or Remove.
RoomMember& Room::Add(Session* session, std::uint32_t viewBlock) {
    RoomMember member;
    member.actor = nextActor_++;
    member.session = session;
    // With blocks of 256, the first player gets [1, 257) and the next block starts at 257.
    member.grants.push_back({nextViewId_, nextViewId_ + viewBlock});
    nextViewId_ += viewBlock;
    // Actor numbers start at 1, which leaves 0 free to mean that there is no master.
    if (master_ == 0) master_ = member.actor;
    members_.push_back(std::move(member));
    return members_.back();
}

Room::Departure Room::Remove(net::ActorNumber actor) {
    Departure out;
    RoomMember* member = Member(actor);
    if (!member) return out;
    // The ids are copied out because the member is erased below, and sorted because the set has no
    // order of its own.
    out.views.assign(member->views.begin(), member->views.end());
    std::sort(out.views.begin(), out.views.end());
    for (const net::ViewId id : out.views) {
        const auto it = views_.find(id);
        // The record goes first, since the index entry holds the iterator needed to reach it.
        records_.erase(it->second);
        views_.erase(it);
    }
    std::erase_if(members_, [&](const RoomMember& m) { return m.actor == actor; });
    if (master_ == actor) {
        // Members are appended with rising actor numbers, so the front one is the lowest. In an
        // emptied room newMaster stays 0, the same as when the role did not move.
        master_ = members_.empty() ? 0 : members_.front().actor;
        out.newMaster = master_;
    }
    return out;
}

RoomMember* Room::Member(net::ActorNumber actor) {
    for (auto& m : members_) {
        if (m.actor == actor) return &m;
    }
    return nullptr;
}

std::optional<ViewRange> Room::Grant(net::ActorNumber actor, std::uint32_t viewBlock) {
    RoomMember* member = Member(actor);
    if (!member || member->grants.size() >= 2) return std::nullopt;
    // Subtracting on the right avoids wrapping the sum: with blocks of 256, grants stop once
    // nextViewId_ is above 4294967039.
    if (nextViewId_ > UINT32_MAX - viewBlock) return std::nullopt;  // the room has used up its ids
    const ViewRange range{nextViewId_, nextViewId_ + viewBlock};
    nextViewId_ += viewBlock;
    member->grants.push_back(range);
    return range;
}

Room::AddResult Room::AddView(net::ActorNumber owner, const net::Instantiate& object) {
    RoomMember* member = Member(owner);
    const net::ViewId id = object.viewId;
    // Ids must rise strictly, so the id of a destroyed object cannot come back: after 5, an object
    // may take 9, but then 6 to 8 are lost.
    if (!member || id <= member->lastViewId) return AddResult::NotGranted;
    const auto inRange = [id](const ViewRange& r) { return id >= r.first && id < r.end; };
    if (std::none_of(member->grants.begin(), member->grants.end(), inRange))
        return AddResult::NotGranted;
    if (scene_.IsSet() && !object.scene.Matches(scene_)) return AddResult::WrongScene;
    if (member->views.size() >= limits_.viewsPerActor) return AddResult::PlayerLimit;
    if (views_.size() >= limits_.viewsPerRoom) return AddResult::RoomLimit;
    // State changes only from here on, so a refused object uses up neither its id nor a grant.
    member->lastViewId = id;
    // A block is dropped once no id above this one is left in it: using 256 retires [1, 257),
    // which lets Grant give another.
    std::erase_if(member->grants, [id](const ViewRange& r) { return r.end <= id + 1; });
    records_.push_back(ViewRecord{owner, object});
    // List iterators stay valid while other records come and go, which is what allows the index to
    // store them.
    views_.emplace(id, std::prev(records_.end()));
    member->views.insert(id);
    return AddResult::Added;
}

Room::Ownership Room::Check(net::ActorNumber actor, net::ViewId view) const {
    const auto it = views_.find(view);
    if (it == views_.end()) return Ownership::Unknown;
    return it->second->owner == actor ? Ownership::Owned : Ownership::Foreign;
}

const ViewRecord* Room::Find(net::ViewId view) const {
    const auto it = views_.find(view);
    return it == views_.end() ? nullptr : &*it->second;
}

void Room::RemoveView(net::ViewId view) {
    const auto it = views_.find(view);
    if (it == views_.end()) return;
    if (RoomMember* owner = Member(it->second->owner)) owner->views.erase(view);
    records_.erase(it->second);
    views_.erase(it);
}

std::size_t Room::SetScene(const net::SceneRef& scene) {
    scene_ = scene;
    // The ids are gathered first because RemoveView erases from the list being walked.
    std::vector<net::ViewId> gone;
    for (const ViewRecord& record : records_) {
        if (!record.object.scene.Matches(scene)) gone.push_back(record.object.viewId);
    }
    for (const net::ViewId id : gone) RemoveView(id);
    return gone.size();
}

std::vector<net::ViewId> Room::CachedViews() const {
    std::vector<net::ViewId> out;
    out.reserve(records_.size());
    for (const ViewRecord& record : records_) out.push_back(record.object.viewId);
    return out;
}

net::RoomEntry Room::Entry() const {
    return net::RoomEntry{name_, static_cast<std::uint8_t>(members_.size()), maxPlayers_, open_};
}

std::string Room::BrokenInvariant() const {
    if (members_.size() > maxPlayers_) return "more players than the limit";
    if (members_.empty() != (master_ == 0)) return "a master client without players, or none";
    if (!members_.empty() && std::none_of(members_.begin(), members_.end(),
                                          [&](const RoomMember& m) { return m.actor == master_; }))
        return "the master client is not a player";
    if (views_.size() != records_.size()) return "the object index and list disagree";
    if (views_.size() > limits_.viewsPerRoom) return "more objects than the room limit";
    std::size_t owned = 0;
    for (std::size_t i = 0; i < members_.size(); ++i) {
        const RoomMember& m = members_[i];
        if (i > 0 && members_[i - 1].actor >= m.actor) return "players out of actor order";
        if (m.views.size() > limits_.viewsPerActor) return "a player over its object limit";
        owned += m.views.size();
        for (const net::ViewId id : m.views) {
            const auto it = views_.find(id);
            if (it == views_.end()) return "a player owns an object the room does not know";
            if (it->second->owner != m.actor) return "an object with two owners";
        }
    }
    // Each owned id was found in the index under its owner, so equal totals mean that no indexed
    // object lacks a player.
    if (owned != views_.size()) return "an object without a player";
    for (const ViewRecord& r : records_) {
        const auto it = views_.find(r.object.viewId);
        // Comparing addresses also catches two records that share an id, since the index can point
        // to only one of them.
        if (it == views_.end() || &*it->second != &r) return "an object listed but not indexed";
        if (scene_.IsSet() && !r.object.scene.Matches(scene_))
            return "an object of another scene than the room's";
    }
    return {};
}

}  // namespace drav::netserver
