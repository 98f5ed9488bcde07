/*
 * Steps one or more peers frame by frame on the calling thread, so a test decides when each client
 * runs. A peer ties its client to its own scene and event log, and the other helpers do their
 * waiting through RunUntil.
 */
#include "tests/net/test_peer.h"

#include <algorithm>

namespace drav::net::test {

bool EventLog::Has(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::vector<std::string> EventLog::Only(std::initializer_list<std::string> wanted) const {
    std::vector<std::string> out;
    for (const auto& line : lines) {
        if (std::find(wanted.begin(), wanted.end(), line) != wanted.end()) out.push_back(line);
    }
    return out;
}

TestPeer::TestPeer(const std::string& name, NetSettings settings) : client(std::move(settings)) {
    client.SetSceneHooks(&scene);
    scene.Attach(&client);
    client.AddListener(&events);
    client.SetLocalPlayerName(name);
}

void TestPeer::Frame() {
    client.Service();
    scene.EndFrame();
    client.SendOutgoing();
}

void TestPeer::Connect(std::uint16_t port, const std::string& version) {
    client.SetAutoJoinLobby(true);
    client.SetAutomaticallySyncScene(true);
    client.Connect("127.0.0.1", port, kDefaultAppId, version);
}

// `done` is asked only after every peer has stepped, so at least one frame runs even if it already
// held. The default 2500 frames with 2 ms pauses give the 5 s bound.
bool RunUntil(const std::vector<TestPeer*>& peers, const std::function<bool()>& done,
              int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        for (TestPeer* p : peers) p->Frame();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

void RunFrames(const std::vector<TestPeer*>& peers, int frames) {
    RunUntil(
        peers, [] { return false; }, frames);
}

// The chain stops at the first step that fails. Room `room` must exist before b joins, so a is
// stepped alone until it is inside; the last wait needs a to list both players.
bool PairInRoom(TestPeer& a, TestPeer& b, std::uint16_t port, const std::string& room) {
    a.Connect(port);
    b.Connect(port);
    return RunUntil({&a, &b}, [&] { return a.client.InLobby() && b.client.InLobby(); }) &&
           a.client.CreateRoom(room, {}) && RunUntil({&a}, [&] { return a.client.InRoom(); }) &&
           b.client.JoinRoom(room) && RunUntil({&a, &b}, [&] {
               return a.client.PlayerList().size() == 2 && b.client.InRoom();
           });
}

}  // namespace drav::net::test
