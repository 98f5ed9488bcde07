#pragma once

#include "tests/net/server_process.h"
#include "tests/online/online_peer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// Two whole game engines in one room of a real room server, both in "MultiPlayers" with
// their networked players: the setting of the online play tests and measurements.
namespace drav::test {

/// A room server, and the peers `a` (the master client, who created the room) and `b`
/// both in "MultiPlayers" with both players present on each.
class OnlineRoom : public ::testing::Test {
  protected:
    /// Each peer stores its own language under "Lang" (none given: the game's default).
    explicit OnlineRoom(const std::string& langA = "", const std::string& langB = "")
        : a{"Anna", langA}, b{"Boris", langB} {}

    static constexpr float kDt = 1.0f / 30;

    void SetUp() override {
        ASSERT_NE(server.Port(), 0) << server.Log();
        for (OnlinePeer* p : {&a, &b}) {
            p->net().SetAutoJoinLobby(true);
            p->net().SetAutomaticallySyncScene(true);
            p->net().Connect("127.0.0.1", server.Port(), net::kDefaultAppId,
                             net::kDefaultAppVersion);
        }
        ASSERT_TRUE(RunUntil([&] { return a.net().InLobby() && b.net().InLobby(); }));
        ASSERT_TRUE(a.net().CreateRoom("Room", net::RoomOptions{true, true, 2}));
        ASSERT_TRUE(RunUntil([&] { return a.net().InRoom(); }));
        ASSERT_TRUE(b.net().JoinRoom("Room"));
        ASSERT_TRUE(RunUntil([&] { return b.net().PlayerList().size() == 2; }));
        ASSERT_TRUE(a.net().LoadLevel(std::string(content::kMultiplayerScene)));
        ASSERT_TRUE(RunUntil([&] {
            return a.Mine() && a.Other() && b.Mine() && b.Other() &&
                   OnlinePeer::HubOf(b.Other())->Pistol;  // the loadout came across
        })) << server.Log();
    }

    /// Steps both engines (with a short real pause, for the network) until `done`.
    bool RunUntil(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames; ++i) {
            a.Frame(kDt);
            b.Frame(kDt);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    /// Steps both engines `frames` times.
    void Run(int frames) {
        RunUntil([] { return false; }, frames);
    }

    // Both peers are stepped by this one thread, so while one builds a level the other is
    // not serviced at all (in a real game each has its own); on a loaded machine that gap
    // outlasts the server's usual 5-10 s limit for an unanswering peer, so it waits longer.
    net::test::ServerProcess server{{"--peer-timeout-ms", "30000"}};
    OnlinePeer a, b;
};

}  // namespace drav::test
