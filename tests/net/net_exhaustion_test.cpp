// Attacks on the room server's resources, each at a small scale against the real netserver:
// object floods and mass departures, forged and half-open connects, idle connections that
// hold every slot, a lobby churned by one player, the server's own stall. After each, two
// players in another room keep relaying, a newcomer still gets in within 2 s, and the
// server's memory stays bounded.
#include "tests/net/half_open_requests.h"
#include "tests/net/net_fixture.h"
#include "tests/net/raw_peer.h"

#include <signal.h>

#include <chrono>
#include <map>
#include <memory>
#include <thread>

namespace drav::net::test {
namespace {

using namespace std::chrono_literals;

const Vec3 kSpawn{4210.57f, 16.65f, 2857.25f};
constexpr std::size_t kMaxRssKiB = 64 * 1024;

// Steps the peers (and `also`) until `done` holds or `limit` has passed.
bool RunFor(const std::vector<TestPeer*>& peers, std::chrono::milliseconds limit,
            const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        for (TestPeer* p : peers) p->Frame();
        if (done()) return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

template <class M>
std::size_t CountOf(const RawPeer& peer) {
    std::size_t n = 0;
    for (const auto& m : peer.received) n += std::holds_alternative<M>(m);
    return n;
}

class ExhaustionTest : public NetFixture {
  protected:
    ExhaustionTest()
        : NetFixture({"--room-list-interval-ms",
                      "200",
                      "--max-peers",
                      "48",
                      "--max-peers-per-address",
                      "16",
                      "--pending-timeout-ms",
                      "1500",
                      "--evict-idle-after-ms",
                      "300",
                      "--max-objects-per-player",
                      "40",
                      "--max-objects-per-room",
                      "100",
                      "--replay-bytes-per-cycle",
                      "256",
                      "--room-action-rate",
                      "2",
                      "--room-action-burst",
                      "4"}) {}

    // Ann and Bob play in "Calm", away from every attack.
    void SetUp() override {
        NetFixture::SetUp();
        Create(ann, "Calm", 2);
        Join(bob, "Calm", {&ann});
        const auto made = ann.client.Instantiate("Player", kSpawn, Quat{});
        ASSERT_TRUE(made);
        annView = made->viewId;
        ASSERT_TRUE(RunUntil({&ann, &bob}, [&] { return bob.scene.Find(annView) != nullptr; }));
    }

    // The players still relay in order, a newcomer reaches the lobby within 2 s, and the
    // server's memory is bounded.
    void ExpectServiceHolds(const std::function<void()>& pumpAttackers = [] {}) {
        const std::size_t before = bob.scene.CallsOf("animatedP").size();
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(ann.client.Rpc(annView, "animatedP", NetArgs(i)));
        ASSERT_TRUE(RunFor({&ann, &bob}, 2000ms, [&] {
            pumpAttackers();
            return bob.scene.CallsOf("animatedP").size() == before + 5;
        })) << server.Log();
        EXPECT_EQ(std::get<std::int32_t>(bob.scene.CallsOf("animatedP").back().args[0]), 4);
        TestPeer late("Late");
        late.Connect(server.Port());
        EXPECT_TRUE(RunFor({&late, &ann, &bob}, 2000ms,
                           [&] {
                               pumpAttackers();
                               return late.client.InLobby();
                           }))
            << "a newcomer is locked out\n"
            << server.Log();
        EXPECT_TRUE(ann.client.InRoom());
        EXPECT_TRUE(bob.client.InRoom());
        EXPECT_LT(server.RssKiB(), kMaxRssKiB);
    }

    // A hostile player from `from` in room `room` (created with room for eight if new).
    std::unique_ptr<RawPeer> Intruder(const std::string& name, const std::string& room,
                                      const std::string& from = "127.0.0.2") {
        auto h = std::make_unique<RawPeer>(server.Port(), std::nullopt, from);
        EXPECT_TRUE(h->Login(name));
        h->Send(CreateRoom{room, true, true, 8});
        EXPECT_TRUE(h->PumpUntil([&] {
            return h->First<RoomJoined>() != nullptr || h->First<RoomFailed>() != nullptr;
        }));
        if (!h->First<RoomJoined>()) {
            h->received.clear();
            EXPECT_TRUE(h->EnterRoom(room));
        }
        return h;
    }

    TestPeer ann{"Ann"};
    TestPeer bob{"Bob"};
    ViewId annView = 0;
};

TEST_F(ExhaustionTest, AnObjectFloodIsCappedReplayedInPacesAndLeavesCheaply) {
    // Four players each try 60 objects: each may own 40, the room keeps 100.
    std::vector<std::unique_ptr<RawPeer>> flood;
    for (int i = 0; i < 4; ++i) flood.push_back(Intruder("Flood" + std::to_string(i), "Flood"));
    // One after the other: 40, 40 and 20 are kept; 20, 20, 40 and 60 refused.
    const std::size_t expectRefused[] = {20, 20, 40, 60};
    for (std::size_t i = 0; i < flood.size(); ++i) {
        RawPeer& h = *flood[i];
        for (int k = 0; k < 60; ++k)
            h.Send(net::Instantiate{h.nextViewId + static_cast<ViewId>(k), "Player", kSpawn, Quat{},
                                    0, SceneRef{1, "Menu"}});
        ASSERT_TRUE(RunFor({&ann, &bob}, 3000ms,
                           [&] {
                               h.Pump();
                               return CountOf<Destroyed>(h) == expectRefused[i];
                           }))
            << "player " << i << ": " << CountOf<Destroyed>(h) << " refused";
    }
    EXPECT_TRUE(server.WaitForLog("a player may own 40 objects"));
    EXPECT_TRUE(server.WaitForLog("a room holds 100 objects"));

    // A late joiner gets the 100 kept objects, a few at a time, in creation order (each
    // owner's in ascending ids).
    auto joiner = Intruder("Joiner", "Flood", "127.0.0.3");
    ASSERT_TRUE(joiner->PumpUntil([&] { return CountOf<Instantiated>(*joiner) == 100; }));
    std::map<ActorNumber, ViewId> last;
    for (const auto& m : joiner->received) {
        if (const auto* made = std::get_if<Instantiated>(&m)) {
            EXPECT_GT(made->object.viewId, last[made->owner]);
            last[made->owner] = made->object.viewId;
        }
    }

    // Everyone leaves at once; the other room does not notice.
    flood.clear();
    ASSERT_TRUE(joiner->PumpUntil([&] { return CountOf<Destroyed>(*joiner) == 100; }));
    ExpectServiceHolds([&] { joiner->Pump(); });
}

TEST_F(ExhaustionTest, AnObjectOfAnotherSceneThanTheRoomsIsRefused) {
    auto h = Intruder("Mallory", "Stage");
    h->Send(LoadScene{SceneRef::ByName("MultiPlayers")});
    h->Send(net::Instantiate{h->nextViewId, "Player", kSpawn, Quat{}, 0, SceneRef{1, "Menu"}});
    h->Send(net::Instantiate{h->nextViewId + 1, "Player", kSpawn, Quat{}, 0,
                             SceneRef::ByName("MultiPlayers")});
    ASSERT_TRUE(h->PumpUntil([&] { return h->First<Destroyed>() != nullptr; }));
    EXPECT_EQ(h->First<Destroyed>()->viewId, h->nextViewId);
    EXPECT_TRUE(server.WaitForLog("in a room of scene"));
    auto joiner = Intruder("Joiner", "Stage", "127.0.0.3");
    ASSERT_TRUE(joiner->PumpUntil([&] { return joiner->First<Instantiated>() != nullptr; }));
    for (int i = 0; i < 100; ++i) {  // whatever else is replayed arrives meanwhile
        joiner->Pump();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(CountOf<Instantiated>(*joiner), 1u);
    EXPECT_EQ(joiner->First<Instantiated>()->object.viewId, h->nextViewId + 1);
}

TEST_F(ExhaustionTest, ForgedConnectsGetNoSlotAndNoAnswer) {
    // Connects that carry no cookie, as from forged source addresses.
    HalfOpenRequests forged(server.Port(), {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"}, 0,
                            16);
    RunFrames({&ann, &bob}, 100);
    EXPECT_EQ(forged.Drain(), 0u) << "the server answered connects that carried no cookie";
    ExpectServiceHolds();
}

TEST_F(ExhaustionTest, HalfOpenHandshakesGiveWayToANewcomerAndExpire) {
    // Clients that proved their address fill every free slot and never finish.
    std::vector<std::unique_ptr<HalfOpenRequests>> pending;
    for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.4"})
        pending.push_back(std::make_unique<HalfOpenRequests>(
            server.Port(), std::vector<std::string>{from}, *FetchCookie(server.Port(), from), 16));
    RunFrames({&ann, &bob}, 50);
    ExpectServiceHolds();
    // The rest expire after the handshake deadline; their slots serve others again.
    ASSERT_TRUE(RunFor({&ann, &bob}, 4000ms, [&] {
        RawPeer probe(server.Port(), std::nullopt, "127.0.0.2");
        return probe.Login("Probe");
    }));
}

TEST_F(ExhaustionTest, IdleClientsOutsideRoomsMakeRoomForANewcomer) {
    std::vector<std::unique_ptr<RawPeer>> idle;
    for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.4"}) {
        for (int i = 0; i < 16 && idle.size() < 46; ++i) {
            idle.push_back(std::make_unique<RawPeer>(server.Port(), std::nullopt, from));
            ASSERT_TRUE(idle.back()->Login("Idle"));
        }
    }
    ASSERT_EQ(idle.size(), 46u);
    RunFor({&ann, &bob}, 500ms, [] { return false; });
    ExpectServiceHolds([&] {
        for (auto& p : idle) p->Pump();
    });
    EXPECT_TRUE(server.WaitForLog("event=evicted_for_newcomer"));
}

TEST_F(ExhaustionTest, OnePlayerChurningRoomsCannotFloodTheLobby) {
    std::vector<std::unique_ptr<RawPeer>> lobby;
    for (int i = 0; i < 30; ++i) {
        lobby.push_back(std::make_unique<RawPeer>(server.Port(), std::nullopt,
                                                  i < 15 ? "127.0.0.2" : "127.0.0.3"));
        ASSERT_TRUE(lobby.back()->Login("Watcher"));
        lobby.back()->Send(JoinLobby{});
    }
    for (auto& p : lobby) ASSERT_TRUE(p->PumpUntil([&] { return p->First<RoomList>(); }));
    for (auto& p : lobby) p->received.clear();

    RawPeer churn(server.Port(), std::nullopt, "127.0.0.4");
    ASSERT_TRUE(churn.Login("Churn"));
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 100 && !churn.disconnected; ++i) {
        churn.Send(CreateRoom{"Spin", true, true, 2});
        churn.Send(LeaveRoom{});
        churn.Pump();
        for (auto& p : lobby) p->Pump();
        std::this_thread::sleep_for(10ms);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    RunFor({&ann, &bob}, 500ms, [&] {
        for (auto& p : lobby) p->Pump();
        return false;
    });
    // Pushes come at most every 200 ms, whatever the churn.
    const auto bound = static_cast<std::size_t>(seconds / 0.2) + 4;
    for (auto& p : lobby) EXPECT_LE(CountOf<RoomList>(*p), bound);
    EXPECT_TRUE(churn.First<RoomFailed>() != nullptr);
    EXPECT_EQ(churn.First<RoomFailed>()->error, RoomError::TooFast);
    ExpectServiceHolds([&] {
        for (auto& p : lobby) p->Pump();
    });
}

class StallTest : public NetFixture {
  protected:
    StallTest() : NetFixture({"--idle-timeout-ms", "1500"}) {}
};

TEST_F(StallTest, TheServersOwnStallIsNotThePlayersSilence) {
    // Keep-alives every 100 ms; the server stops for longer than its 1.5 s idle deadline.
    NetSettings chatty;
    chatty.keepAliveMs = 100;
    TestPeer ann("Ann", chatty), bob("Bob", chatty), carl("Carl", chatty);
    Create(ann, "Calm", 2);
    Join(bob, "Calm", {&ann});
    ToLobby(carl);
    const auto made = ann.client.Instantiate("Player", kSpawn, Quat{});
    ASSERT_TRUE(made);
    ASSERT_TRUE(RunUntil({&ann, &bob}, [&] { return bob.scene.Find(made->viewId) != nullptr; }));
    ASSERT_EQ(::kill(server.Pid(), SIGSTOP), 0);
    RunFor({&ann, &bob, &carl}, 2500ms, [] { return false; });
    ASSERT_EQ(::kill(server.Pid(), SIGCONT), 0);
    RunFor({&ann, &bob, &carl}, 1000ms, [] { return false; });
    EXPECT_TRUE(carl.client.IsConnected());
    EXPECT_TRUE(ann.client.InRoom());
    EXPECT_TRUE(bob.client.InRoom());
    EXPECT_EQ(server.Log().find("silent for"), std::string::npos) << server.Log();
    ASSERT_TRUE(ann.client.Rpc(made->viewId, "animatedP", NetArgs(1)));
    EXPECT_TRUE(
        RunFor({&ann, &bob}, 2000ms, [&] { return bob.scene.CallsOf("animatedP").size() == 1; }));
}

}  // namespace
}  // namespace drav::net::test
