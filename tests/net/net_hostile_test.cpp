// A hostile client against a real netserver: it streams and destroys other players'
// objects, forges senders, sends junk, floods, and opens connections it never uses.
// The other players must not notice; the server ignores or closes it and logs a line.
#include "tests/net/net_fixture.h"
#include "tests/net/raw_peer.h"

#include <msgpack.hpp>

#include <chrono>
#include <memory>

namespace drav::net::test {
namespace {

const Vec3 kSpawn{4210.57f, 16.65f, 2857.25f};

class HostileTest : public NetFixture {
  protected:
    HostileTest()
        : NetFixture({"--room-list-interval-ms", "20", "--hello-timeout-ms", "800",
                      "--max-pending-per-address", "4"}) {}

    // Ann (master, with a player object) and Bob in "Trio", room for one more.
    void SetUp() override {
        NetFixture::SetUp();
        Create(ann, "Trio", 3);
        Join(bob, "Trio", {&ann});
        const auto made = ann.client.Instantiate("Player", kSpawn, Quat{});
        ASSERT_TRUE(made);
        annView = made->viewId;
        MoverOf(ann.scene, annView)->moveSpeed = 14;
        ASSERT_TRUE(RunUntil({&ann, &bob}, [&] { return bob.scene.Find(annView) != nullptr; }));
    }

    // A hostile player inside the room with a player object of its own.
    std::unique_ptr<RawPeer> Intruder() {
        auto h = std::make_unique<RawPeer>(server.Port());
        EXPECT_TRUE(h->Login("Mallory"));
        EXPECT_TRUE(h->EnterRoom("Trio"));
        ownView = h->nextViewId;
        h->Send(net::Instantiate{ownView, "Player", kSpawn, Quat{}, 0, SceneRef{1, "Menu"}});
        EXPECT_TRUE(RunUntilWith(*h, [&] { return bob.scene.Find(ownView) != nullptr; }));
        return h;
    }

    // Steps the two players and the intruder until `done`.
    bool RunUntilWith(RawPeer& h, const std::function<bool()>& done) {
        return RunUntil({&ann, &bob}, [&] {
            h.Pump();
            return done();
        });
    }

    // Ann's calls still reach Bob, in order, after whatever happened.
    void ExpectRoomStillWorks() {
        const std::size_t before = bob.scene.CallsOf("animatedP").size();
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(ann.client.Rpc(annView, "animatedP", NetArgs(i)));
        ASSERT_TRUE(RunUntil({&ann, &bob},
                             [&] { return bob.scene.CallsOf("animatedP").size() == before + 5; }));
        EXPECT_EQ(std::get<std::int32_t>(bob.scene.CallsOf("animatedP").back().args[0]), 4);
        EXPECT_TRUE(ann.client.InRoom());
        EXPECT_TRUE(bob.client.InRoom());
    }

    TestPeer ann{"Ann"};
    TestPeer bob{"Bob"};
    ViewId annView = 0;
    ViewId ownView = 0;
};

TEST_F(HostileTest, StreamingAnotherPlayersObjectIsIgnored) {
    auto h = Intruder();
    // Each forged tick also carries the intruder's own object; once Bob sees that, the
    // server has handled the forged part too.
    for (std::uint32_t seq = 1; seq < 200 && MoverOf(bob.scene, ownView)->moveSpeed != 7; ++seq) {
        h->Send(StateBatch{seq,
                           {ViewState{annView, {std::int32_t{666}, false}},
                            ViewState{ownView, {std::int32_t{7}, true}}}});
        RunFrames({&ann, &bob}, 1);
    }
    ASSERT_EQ(MoverOf(bob.scene, ownView)->moveSpeed, 7);
    ASSERT_TRUE(
        RunUntil({&ann, &bob}, [&] { return !MoverOf(bob.scene, annView)->speedsRead.empty(); }));
    for (int seen : MoverOf(bob.scene, annView)->speedsRead) EXPECT_EQ(seen, 14);
    EXPECT_TRUE(server.WaitForLog("a state stream for a view of another player"));
    ExpectRoomStillWorks();
}

TEST_F(HostileTest, DestroyingAnotherPlayersObjectOrLoadingScenesIsRefused) {
    auto h = Intruder();
    h->Send(net::Destroy{annView});
    h->Send(LoadScene{SceneRef::ByIndex(0)});
    h->Send(net::Instantiate{h->nextViewId + 100000, "Player", kSpawn, Quat{}, 0, {}});
    h->Send(Rpc{ownView, "animatedP", {std::int32_t{77}}});  // handled after the three above
    ASSERT_TRUE(RunUntilWith(*h, [&] { return !bob.scene.CallsOf("animatedP").empty(); }));
    EXPECT_NE(bob.scene.Find(annView), nullptr);
    EXPECT_TRUE(bob.scene.LoadRequests().empty());
    EXPECT_EQ(bob.scene.ByTemplate("Player").size(), 2u);
    EXPECT_EQ(bob.scene.CallsOf("animatedP")[0].sender, h->actor) << "relays carry the real sender";
    const std::string log = server.Log();
    EXPECT_NE(log.find("request=\"destroying view"), std::string::npos);
    EXPECT_NE(log.find("not the master client"), std::string::npos);
    EXPECT_NE(log.find("it was not granted"), std::string::npos);
    ExpectRoomStillWorks();
}

Bytes Packed(const std::function<void(msgpack::packer<msgpack::sbuffer>&)>& write) {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> pk(buffer);
    write(pk);
    return Bytes(buffer.data(), buffer.data() + buffer.size());
}

TEST_F(HostileTest, ForgedOrMalformedMessagesCloseTheSender) {
    struct Case {
        const char* what;
        std::function<Bytes()> bytes;
        Channel channel;
    };
    const std::vector<Case> cases = {
        {"a relay with a forged sender",
         [this] {
             return Encode(ServerMessage{RpcRelay{ann.client.LocalActor(),
                                                  Rpc{annView, "animatedP", {std::int32_t{666}}}}});
         },
         Channel::Reliable},
        {"a call with a claimed sender field",
         [this] {
             return Packed([&](auto& pk) {
                 pk.pack_array(5);
                 pk.pack_uint8(static_cast<std::uint8_t>(MsgType::Rpc));
                 pk.pack_uint32(annView);
                 pk.pack(std::string("animatedP"));
                 pk.pack_array(1);
                 pk.pack_int32(666);
                 pk.pack_int32(1);
             });
         },
         Channel::Reliable},
        {"junk",
         [] {
             return Bytes{0xc1, 0xff, 0x00, 0x13};
         },
         Channel::Reliable},
        {"a NaN argument",
         [this] {
             return Packed([&](auto& pk) {
                 pk.pack_array(4);
                 pk.pack_uint8(static_cast<std::uint8_t>(MsgType::Rpc));
                 pk.pack_uint32(annView);
                 pk.pack(std::string("animatedP"));
                 pk.pack_array(1);
                 pk.pack_double(std::nan(""));
             });
         },
         Channel::Reliable},
        {"a stream on the ordered channel",
         [] {
             return Encode(ClientMessage{StateBatch{1, {}}});
         },
         Channel::Reliable},
        {"an oversized message", [] { return Bytes(5000, 0x90); }, Channel::Reliable},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        RawPeer h(server.Port());
        ASSERT_TRUE(h.Login("Mallory"));
        ASSERT_TRUE(h.EnterRoom("Trio"));
        ASSERT_TRUE(RunUntilWith(h, [&] { return bob.client.PlayerList().size() == 3; }));
        h.SendBytes(test.bytes(), test.channel, test.channel == Channel::Reliable);
        ASSERT_TRUE(RunUntilWith(h, [&] { return h.disconnected; }));
        ASSERT_TRUE(RunUntil({&ann, &bob}, [&] { return bob.client.PlayerList().size() == 2; }));
        EXPECT_TRUE(bob.scene.CallsOf("animatedP").empty());
    }
    EXPECT_NE(server.Log().find("event=peer_closed"), std::string::npos);
    EXPECT_NE(server.Log().find("malformed message"), std::string::npos);
    EXPECT_NE(server.Log().find("oversized message of 5000 bytes"), std::string::npos);
    ExpectRoomStillWorks();
}

TEST_F(HostileTest, MessagesBeforeHelloOrFromOtherProgramsAreRefused) {
    RawPeer early(server.Port());
    ASSERT_TRUE(early.WaitConnected());
    early.Send(JoinRoom{"Trio"});
    EXPECT_TRUE(early.PumpUntil([&] { return early.disconnected; }));
    EXPECT_EQ(early.First<RoomJoined>(), nullptr);

    // A program that connects without the server's cookie is never answered.
    RawPeer stranger(server.Port(), 0x12345678);
    RunFrames({&ann, &bob}, 100);
    stranger.Pump();
    EXPECT_FALSE(stranger.connected);
    EXPECT_TRUE(stranger.received.empty());
    EXPECT_TRUE(server.WaitForLog("message before hello"));
}

TEST_F(HostileTest, AFloodIsCutOffWithoutDisturbingTheRoom) {
    auto h = Intruder();
    constexpr int kFlood = 20000;
    for (int i = 0; i < kFlood && !h->disconnected; ++i) {
        h->Send(Rpc{ownView, "FIRE_Online", {std::int32_t{i}}});
        if (i % 250 == 0) h->Pump();
    }
    ASSERT_TRUE(RunUntilWith(*h, [&] { return h->disconnected; }));
    EXPECT_TRUE(server.WaitForLog("sending far above the message rate limit"));
    EXPECT_LT(bob.scene.CallsOf("FIRE_Online").size(), kFlood / 2)
        << "most of the flood never reached Bob";
    ASSERT_TRUE(RunUntil({&ann, &bob}, [&] { return bob.client.PlayerList().size() == 2; }));
    ExpectRoomStillWorks();
}

TEST_F(HostileTest, APacketBeyondTheTransportLimitIsDropped) {
    auto h = Intruder();
    h->SendBytes(Bytes(100 * 1024, 0x90), Channel::Reliable);
    RunFrames({&ann, &bob}, 20);
    ExpectRoomStillWorks();
    TestPeer late("Late");
    ToLobby(late);  // the server still serves newcomers
}

TEST_F(HostileTest, AConnectionFloodDoesNotStarvePlayers) {
    std::vector<std::unique_ptr<RawPeer>> flood;
    for (int i = 0; i < 30; ++i) flood.push_back(std::make_unique<RawPeer>(server.Port()));
    // The players keep playing while the attempts pile up.
    for (int round = 0; round < 10; ++round) {
        for (auto& f : flood) f->Pump();
        ASSERT_TRUE(ann.client.Rpc(annView, "animatedP", NetArgs(round)));
        RunFrames({&ann, &bob}, 3);
    }
    ASSERT_TRUE(
        RunUntil({&ann, &bob}, [&] { return bob.scene.CallsOf("animatedP").size() == 10; }));
    EXPECT_TRUE(server.WaitForLog("have not said hello yet"));
    // The silent ones are closed after the hello deadline; then a newcomer gets in.
    ASSERT_TRUE(RunUntil({&ann, &bob}, [&] {
        for (auto& f : flood) f->Pump();
        return server.Log().find("no hello within") != std::string::npos;
    }));
    flood.clear();
    TestPeer late("Late");
    ToLobby(late);
    ExpectRoomStillWorks();
}

class IdleTest : public NetFixture {
  protected:
    IdleTest() : NetFixture({"--idle-timeout-ms", "400", "--lobby-idle-timeout-ms", "1500"}) {}
};

TEST_F(IdleTest, ASilentClientIsClosedWhileAQuietGameClientStays) {
    NetSettings chatty;
    chatty.keepAliveMs = 100;
    TestPeer player("Ann", chatty);
    // In a room: outside one, a client that only keeps alive is closed after the lobby's
    // own (longer) deadline, which a slow start of the silent one could reach.
    Create(player, "Solo", 2);
    RawPeer silent(server.Port());
    ASSERT_TRUE(silent.Login("Quiet"));
    ASSERT_TRUE(RunUntil({&player}, [&] {
        silent.Pump();
        return silent.disconnected;
    }));
    EXPECT_TRUE(server.WaitForLog("silent for 400 ms"));
    EXPECT_TRUE(player.client.IsConnected());
}

TEST_F(IdleTest, AClientThatOnlyKeepsAliveOutsideARoomIsClosedWhilePlayersInARoomStay) {
    NetSettings chatty;
    chatty.keepAliveMs = 100;
    TestPeer ann("Ann", chatty), bob("Bob", chatty);
    Create(ann, "Duo", 2);
    Join(bob, "Duo", {&ann});
    RawPeer lurker(server.Port());
    ASSERT_TRUE(lurker.Login("Lurker"));
    // It keeps alive as often as the game clients do (by the clock, not by frames: a
    // loaded machine's frames can last long enough to make it silent instead).
    auto lastKeepAlive = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunUntil({&ann, &bob}, [&] {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastKeepAlive >= std::chrono::milliseconds(chatty.keepAliveMs)) {
            lurker.Send(KeepAlive{});
            lastKeepAlive = now;
        }
        lurker.Pump();
        return lurker.disconnected;
    }));
    EXPECT_TRUE(server.WaitForLog("idle outside any room for 1500 ms"));
    EXPECT_TRUE(ann.client.InRoom());
    EXPECT_TRUE(bob.client.InRoom());
}

}  // namespace
}  // namespace drav::net::test
