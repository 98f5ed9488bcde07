#pragma once

#include "platform/net/net_client.h"
#include "tests/net/test_scene.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

namespace drav::net::test {

/// Writes every networking event as one line, in the order they were delivered.
class EventLog : public NetListener {
  public:
    std::vector<std::string> lines;
    std::vector<NetRoomInfo> lastRooms;
    DisconnectInfo lastDisconnect;
    RoomError lastRoomError = RoomError::None;

    void OnConnectedToMaster() override { lines.push_back("connected"); }
    void OnJoinedLobby() override { lines.push_back("joined lobby"); }
    void OnLeftLobby() override { lines.push_back("left lobby"); }
    void OnRoomListUpdate(const std::vector<NetRoomInfo>& rooms) override {
        lastRooms = rooms;
        lines.push_back("room list " + std::to_string(rooms.size()));
    }
    void OnJoinedRoom() override { lines.push_back("joined room"); }
    void OnLeftRoom() override { lines.push_back("left room"); }
    void OnPlayerEnteredRoom(const NetPlayer& p) override { lines.push_back("entered " + p.name); }
    void OnPlayerLeftRoom(const NetPlayer& p) override { lines.push_back("left " + p.name); }
    void OnMasterClientSwitched(const NetPlayer& p) override {
        lines.push_back("master " + p.name);
    }
    void OnDisconnected(const DisconnectInfo& info) override {
        lastDisconnect = info;
        lines.push_back("disconnected");
    }
    void OnCreateRoomFailed(RoomError e, const std::string&) override {
        lastRoomError = e;
        lines.push_back("create failed");
    }
    void OnJoinRoomFailed(RoomError e, const std::string&) override {
        lastRoomError = e;
        lines.push_back("join failed");
    }
    bool Has(const std::string& line) const;
    /// The lines that are one of `wanted`, in order (to check the order of a few events).
    std::vector<std::string> Only(std::initializer_list<std::string> wanted) const;
};

/// One game peer: its client, its scene and its event log, stepped frame by frame.
struct TestPeer {
    explicit TestPeer(const std::string& name, NetSettings settings = {});
    /// One frame: events in, end-of-frame scene work, network send.
    void Frame();
    /// Connects to the test server with the game's switches (lobby and scene sync on).
    void Connect(std::uint16_t port, const std::string& version = kDefaultAppVersion);

    TestScene scene;
    NetClient client;
    EventLog events;
};

/// Steps the peers until `done` holds; bounded (about 5 s), returns whether it held.
bool RunUntil(const std::vector<TestPeer*>& peers, const std::function<bool()>& done,
              int maxFrames = 2500);
/// Brings a and b into a new room of two on the server at `port` (for benchmarks).
bool PairInRoom(TestPeer& a, TestPeer& b, std::uint16_t port, const std::string& room);
/// Steps the peers a few frames (to let traffic settle for checks that something did not happen).
void RunFrames(const std::vector<TestPeer*>& peers, int frames);

}  // namespace drav::net::test
