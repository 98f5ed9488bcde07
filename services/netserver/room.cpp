#include "services/netserver/room.h"

#include <algorithm>

namespace drav::netserver {

Room::Room(std::string name, bool open, bool listed, std::uint8_t maxPlayers)
    : name_(std::move(name)), open_(open), listed_(listed), maxPlayers_(maxPlayers) {}

RoomMember& Room::Add(Session* session, std::uint32_t viewBlock) {
    RoomMember member;
    member.actor = nextActor_++;
    member.session = session;
    member.grants.push_back({nextViewId_, nextViewId_ + viewBlock});
    nextViewId_ += viewBlock;
    if (master_ == 0) master_ = member.actor;
    members_.push_back(std::move(member));
    return members_.back();
}

Room::Departure Room::Remove(net::ActorNumber actor) {
    Departure out;
    std::erase_if(members_, [&](const RoomMember& m) { return m.actor == actor; });
    for (const net::ViewId id : order_) {
        if (views_.at(id).owner == actor) out.views.push_back(id);
    }
    for (const net::ViewId id : out.views) RemoveView(id);
    if (master_ == actor) {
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
    if (nextViewId_ > UINT32_MAX - viewBlock) return std::nullopt;  // the room has used up its ids
    const ViewRange range{nextViewId_, nextViewId_ + viewBlock};
    nextViewId_ += viewBlock;
    member->grants.push_back(range);
    return range;
}

Room::AddResult Room::AddView(net::ActorNumber owner, const net::Instantiate& object) {
    RoomMember* member = Member(owner);
    const net::ViewId id = object.viewId;
    if (!member || id <= member->lastViewId) return AddResult::NotGranted;
    const auto inRange = [id](const ViewRange& r) { return id >= r.first && id < r.end; };
    if (std::none_of(member->grants.begin(), member->grants.end(), inRange))
        return AddResult::NotGranted;
    member->lastViewId = id;
    std::erase_if(member->grants, [id](const ViewRange& r) { return r.end <= id + 1; });
    views_.emplace(id, ViewRecord{owner, object});
    order_.push_back(id);
    return AddResult::Added;
}

Room::Ownership Room::Check(net::ActorNumber actor, net::ViewId view) const {
    const auto it = views_.find(view);
    if (it == views_.end()) return Ownership::Unknown;
    return it->second.owner == actor ? Ownership::Owned : Ownership::Foreign;
}

void Room::RemoveView(net::ViewId view) {
    if (views_.erase(view) > 0) std::erase(order_, view);
}

std::size_t Room::SetScene(const net::SceneRef& scene) {
    scene_ = scene;
    std::vector<net::ViewId> gone;
    for (const net::ViewId id : order_) {
        if (!views_.at(id).object.scene.Matches(scene)) gone.push_back(id);
    }
    for (const net::ViewId id : gone) RemoveView(id);
    return gone.size();
}

std::vector<const ViewRecord*> Room::CachedViews() const {
    std::vector<const ViewRecord*> out;
    out.reserve(order_.size());
    for (const net::ViewId id : order_) out.push_back(&views_.at(id));
    return out;
}

net::RoomEntry Room::Entry() const {
    return net::RoomEntry{name_, static_cast<std::uint8_t>(members_.size()), maxPlayers_, open_};
}

}  // namespace drav::netserver
