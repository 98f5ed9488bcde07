#pragma once

#include "tests/net/server_process.h"
#include "tests/net/test_peer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace drav::net::test {

/// A fresh netserver per test, with helpers to bring peers into the lobby and rooms.
class NetFixture : public ::testing::Test {
  protected:
    explicit NetFixture(std::vector<std::string> serverArgs = {"--room-list-interval-ms", "20"})
        : server(serverArgs) {}

    void SetUp() override { ASSERT_NE(server.Port(), 0) << server.Log(); }

    /// Connects the peer and waits until it is in the lobby.
    void ToLobby(TestPeer& peer) {
        peer.Connect(server.Port());
        ASSERT_TRUE(RunUntil({&peer}, [&] { return peer.client.InLobby(); })) << server.Log();
    }
    /// Creates a room from the lobby and waits until the peer is in it.
    void Create(TestPeer& peer, const std::string& name, int maxPlayers = 2, bool listed = true) {
        ToLobby(peer);
        ASSERT_TRUE(peer.client.CreateRoom(name, RoomOptions{true, listed, maxPlayers}));
        ASSERT_TRUE(RunUntil({&peer}, [&] { return peer.client.InRoom(); })) << server.Log();
    }
    /// Joins a room by name and waits until every peer of `room` sees the newcomer.
    void Join(TestPeer& peer, const std::string& name, std::initializer_list<TestPeer*> room) {
        ToLobby(peer);
        ASSERT_TRUE(peer.client.JoinRoom(name));
        std::vector<TestPeer*> all(room);
        all.push_back(&peer);
        const std::size_t count = all.size();
        ASSERT_TRUE(RunUntil(all, [&] {
            for (TestPeer* p : all) {
                if (p->client.PlayerList().size() != count) return false;
            }
            return true;
        })) << server.Log();
    }
    /// Three players in the room "Trio" (a creates it, b and c join).
    void Trio(TestPeer& a, TestPeer& b, TestPeer& c) {
        Create(a, "Trio", 3);
        Join(b, "Trio", {&a});
        Join(c, "Trio", {&a, &b});
    }

    ServerProcess server;
};

}  // namespace drav::net::test
