/*
 * Holds the rooms in a list that gives creation order and stable addresses, with a name index of
 * list iterators for lookup. Open and Close change both together, and BrokenInvariant checks that
 * they still match.
 */
#include "services/netserver/room_directory.h"

namespace drav::netserver {

Room* RoomDirectory::Find(const std::string& name) {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &*it->second;
}

Room* RoomDirectory::Open(const std::string& name, bool open, bool listed, std::uint8_t maxPlayers,
                          RoomLimits limits, net::RoomError& error) {
    if (byName_.contains(name)) {
        error = net::RoomError::NameTaken;
        return nullptr;
    }
    if (rooms_.size() >= maxRooms_) {
        error = net::RoomError::TooManyRooms;
        return nullptr;
    }
    // Sessions keep plain Room pointers, which a list leaves valid while other rooms open and
    // close.
    rooms_.emplace_back(name, open, listed, maxPlayers, limits);
    byName_.emplace(name, std::prev(rooms_.end()));
    return &rooms_.back();
}

void RoomDirectory::Close(const Room& room) {
    const auto it = byName_.find(room.Name());
    // The address is compared as well as the name, so a different Room object with the same name
    // closes nothing.
    if (it == byName_.end() || &*it->second != &room) return;
    // This destroys the room and its name, so the index entry is erased through the iterator
    // rather than by name.
    rooms_.erase(it->second);
    byName_.erase(it);
}

bool RoomDirectory::Holds(const Room* room) const {
    if (!room) return false;
    // The name is read through the pointer, so it must point to a Room that still exists.
    const auto it = byName_.find(room->Name());
    return it != byName_.end() && &*it->second == room;
}

net::RoomList RoomDirectory::Listed() const {
    net::RoomList list;
    for (const Room& room : rooms_) {
        if (!room.Listed()) continue;
        if (list.rooms.size() == net::kMaxListedRooms) break;
        list.rooms.push_back(room.Entry());
    }
    return list;
}

std::string RoomDirectory::BrokenInvariant() const {
    if (byName_.size() != rooms_.size()) return "the room index and list disagree";
    if (rooms_.size() > maxRooms_) return "more rooms than the limit";
    for (const Room& room : rooms_) {
        if (!Holds(&room)) return "a room missing from the index: " + room.Name();
    }
    return {};
}

}  // namespace drav::netserver
