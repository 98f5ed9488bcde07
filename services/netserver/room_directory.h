#pragma once

#include "platform/net/protocol.h"
#include "services/netserver/room.h"

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

namespace drav::netserver {

/// The server's rooms by name, in creation order (as the lobby lists them). Rooms keep their
/// address while they are open; opening, finding and closing take constant time.
class RoomDirectory {
  public:
    /// A directory that holds at most `maxRooms` rooms.
    explicit RoomDirectory(std::size_t maxRooms) : maxRooms_(maxRooms) {}

    /// The open room called `name`, or null.
    Room* Find(const std::string& name);
    /// Opens a new room; null with `error` set when the name is taken or no room is left.
    Room* Open(const std::string& name, bool open, bool listed, std::uint8_t maxPlayers,
               RoomLimits limits, net::RoomError& error);
    /// Closes a room of this directory (the room is gone afterwards).
    void Close(const Room& room);
    /// Rooms open now.
    std::size_t Count() const { return rooms_.size(); }
    /// True when `room` is one of the open rooms.
    bool Holds(const Room* room) const;
    /// The listed rooms in creation order, as many as one room-list message carries.
    net::RoomList Listed() const;
    /// Every open room, in creation order.
    const std::list<Room>& All() const { return rooms_; }
    /// What is wrong with the directory (the index and the list disagreeing), or empty.
    std::string BrokenInvariant() const;

  private:
    std::size_t maxRooms_;
    std::list<Room> rooms_;
    std::unordered_map<std::string, std::list<Room>::iterator> byName_;
};

}  // namespace drav::netserver
