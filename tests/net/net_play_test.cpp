// Networked objects, remote calls, state streams, scene sync and departures, with two
// and three real clients in a room of a real netserver.
#include "tests/net/net_fixture.h"
#include "tests/net/raw_peer.h"

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

namespace drav::net::test {
namespace {

using PlayTest = NetFixture;

const Vec3 kSpawn{4210.57f, 16.65f, 2857.25f};

// Creates A's networked player and waits until every other peer has its copy.
ViewId SpawnPlayer(TestPeer& owner, const std::vector<TestPeer*>& others) {
    const auto made = owner.client.Instantiate("Player", kSpawn, Quat{});
    // A fatal ASSERT returns without a value and so cannot be used in a function that returns one.
    // The failure is recorded here and 0 is returned, which callers can test for.
    EXPECT_TRUE(made.has_value());
    if (!made) return 0;
    // The owner has to run frames along with the others, or its new object would not get out to
    // them.
    std::vector<TestPeer*> all = others;
    all.push_back(&owner);
    // If a copy never appears, the failure is recorded but the id is still returned, so callers go
    // on with a valid view at the owner.
    EXPECT_TRUE(RunUntil(all, [&] {
        for (TestPeer* p : others) {
            if (!p->scene.Find(made->viewId)) return false;
        }
        return true;
    }));
    return made->viewId;
}

// Picks one sender's calls and keeps their logged order, so a test can check order per sender
// while calls from different senders interleave freely. Each matching call must carry an int
// first: at() throws on an empty list and std::get on another type.
std::vector<int> IntsOf(const std::vector<CallRecord>& calls, ActorNumber sender) {
    std::vector<int> out;
    for (const auto& c : calls) {
        if (c.sender == sender) out.push_back(std::get<std::int32_t>(c.args.at(0)));
    }
    return out;
}

TEST_F(PlayTest, RemoteCallsRunOnTheSenderAtOnceAndInEachSendersOrderElsewhere) {
    TestPeer a("Ann"), b("Bob"), c("Cid");
    Trio(a, b, c);
    const ViewId view = SpawnPlayer(a, {&b, &c});
    ASSERT_NE(view, 0u);
    const ActorNumber ann = a.client.LocalActor(), bob = b.client.LocalActor();

    // With one frame after every eighth call, the 40 calls are spread over five frames, so order
    // is tested within a frame and across frames.
    constexpr int kCalls = 40;
    std::vector<int> expected;
    for (int i = 1; i <= kCalls; ++i) {
        ASSERT_TRUE(a.client.Rpc(view, "animatedP", NetArgs(i)));
        // The sender's receiver ran inside the call.
        ASSERT_FALSE(a.scene.CallsOf("animatedP").empty());
        EXPECT_EQ(std::get<std::int32_t>(a.scene.CallsOf("animatedP").back().args[0]), i);
        // Bob sends 101 to 140 while Ann sends 1 to 40, so a value that turned up under the wrong
        // sender would be seen at once.
        ASSERT_TRUE(
            b.client.Rpc(view, "FIRE_Online", NetArgs(100 + i)));  // any peer may call on any view
        expected.push_back(i);
        if (i % 8 == 0) RunFrames({&a, &b, &c}, 1);
    }
    // Only remote deliveries are awaited. Each sender's own calls have already run inside Rpc, so
    // they need no frames.
    ASSERT_TRUE(RunUntil({&a, &b, &c}, [&] {
        return c.scene.CallsOf("animatedP").size() == kCalls &&
               c.scene.CallsOf("FIRE_Online").size() == kCalls &&
               b.scene.CallsOf("animatedP").size() == kCalls &&
               a.scene.CallsOf("FIRE_Online").size() == kCalls;
    }));
    std::vector<int> fromBob;
    for (int i = 1; i <= kCalls; ++i) fromBob.push_back(100 + i);
    // The vectors are compared whole, so a lost, doubled or reordered call fails. Nothing is
    // claimed about how Ann's and Bob's calls interleave.
    EXPECT_EQ(IntsOf(b.scene.CallsOf("animatedP"), ann), expected);
    EXPECT_EQ(IntsOf(c.scene.CallsOf("animatedP"), ann), expected);
    EXPECT_EQ(IntsOf(c.scene.CallsOf("FIRE_Online"), bob), fromBob);
    EXPECT_EQ(IntsOf(a.scene.CallsOf("FIRE_Online"), bob), fromBob);
    EXPECT_EQ(IntsOf(b.scene.CallsOf("FIRE_Online"), bob), fromBob)
        << "the sender runs its own call once";
}

TEST_F(PlayTest, CallsWithUnknownNamesOrWrongArgumentsAreDroppedWithADiagnostic) {
    // The ring buffer keeps the last 64 log messages, so the diagnostics can be read back after
    // the calls. It joins the default logger's other sinks.
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
    spdlog::default_logger()->sinks().push_back(sink);
    TestPeer a("Ann"), b("Bob");
    Create(a, "Duo", 2);
    Join(b, "Duo", {&a});
    const ViewId view = SpawnPlayer(a, {&b});

    // Rpc returns true for these malformed calls as well: the result does not tell whether a
    // receiver ran. The mismatch shows only in the log and in the missing call records.
    EXPECT_TRUE(a.client.Rpc(view, "animatedP", NetArgs(1.5f)));
    EXPECT_TRUE(a.client.Rpc(view, "FIRE_Online", NetArgs(1, 2)));
    EXPECT_TRUE(a.client.Rpc(view, "NoSuchCall", NetArgs(1)));
    EXPECT_TRUE(a.client.Rpc(view, "PauseGameOnline", NetArgs("Admin")));
    // The valid call is sent last. Calls from one sender keep their order, so once it has run at
    // Bob the three bad ones before it have been dealt with, and the counts below are final.
    ASSERT_TRUE(RunUntil({&a, &b}, [&] { return !b.scene.CallsOf("PauseGameOnline").empty(); }));
    EXPECT_EQ(b.scene.Calls().size(), 1u) << "only the well-formed call ran";
    // Ann's own scene holds one call too, so the argument check also applies to the local run at
    // the sender.
    EXPECT_EQ(a.scene.Calls().size(), 1u);
    EXPECT_EQ(std::get<std::string>(b.scene.Calls()[0].args[0]), "Admin");

    std::string diagnostics;
    for (const auto& line : sink->last_formatted()) diagnostics += line;
    spdlog::default_logger()->sinks().pop_back();
    // The diagnostic names the receiver's class and both signatures, so a wrong type (float for
    // int) and a wrong count (two ints for one) can be told apart.
    EXPECT_NE(diagnostics.find("Mover.animatedP takes (int), the call carries (float)"),
              std::string::npos);
    EXPECT_NE(diagnostics.find("Hub.FIRE_Online takes (int), the call carries (int, int)"),
              std::string::npos);
    EXPECT_NE(diagnostics.find("'NoSuchCall' on view"), std::string::npos);
}

TEST_F(PlayTest, StateStreamsReachOnlyTheOtherPeers) {
    TestPeer a("Ann"), b("Bob"), c("Cid");
    Trio(a, b, c);
    const ViewId annView = SpawnPlayer(a, {&b, &c});
    const ViewId bobView = SpawnPlayer(b, {&a, &c});
    // Each use looks the component up again by peer and view, so the same view id can be read as
    // the owner's original or as another peer's copy.
    auto mover = [](TestPeer& p, ViewId v) { return MoverOf(p.scene, v); };
    auto hub = [](TestPeer& p, ViewId v) { return HubOf(p.scene, v); };
    mover(a, annView)->moveSpeed = 14;
    hub(a, annView)->online = true;
    mover(b, bobView)->moveSpeed = 9;

    // Ann and Bob each own one object and stream at the same time, so the wait covers both
    // directions, and Cid as a pure receiver.
    ASSERT_TRUE(RunUntil({&a, &b, &c}, [&] {
        return mover(b, annView)->moveSpeed == 14 && mover(c, annView)->moveSpeed == 14 &&
               hub(c, annView)->online && mover(a, bobView)->moveSpeed == 9 &&
               mover(c, bobView)->moveSpeed == 9;
    }));
    EXPECT_EQ(a.scene.Find(annView)->streamsRead, 0) << "the owner never reads its own stream";
    EXPECT_EQ(b.scene.Find(bobView)->streamsRead, 0);
    // The owner's value must survive the exchange: nothing that comes back may overwrite the 14
    // set above.
    EXPECT_EQ(mover(a, annView)->moveSpeed, 14);

    // A second change shows that the stream goes on after its first delivery and is not just an
    // initial snapshot.
    mover(a, annView)->moveSpeed = 20;
    EXPECT_TRUE(RunUntil({&a, &b, &c}, [&] { return mover(b, annView)->moveSpeed == 20; }));
}

TEST_F(PlayTest, AStreamThatRepeatsWhatItSentGoesOutOnlyWhenItChangesOrIsDue) {
    struct Case {
        const char* name;
        // How long an unchanged stream may stay silent before it is sent again. At 3,600,000 ms no
        // repeat falls due during the test; at 0 every tick is due, so repeats keep arriving.
        std::uint32_t refreshMs;
        bool repeatsArrive;
    };
    for (const Case& c :
         {Case{"an hour's refresh", 3'600'000, false}, Case{"every tick", 0, true}}) {
        SCOPED_TRACE(c.name);
        NetSettings settings;
        settings.streamRefreshMs = c.refreshMs;
        TestPeer a("Ann", settings), b("Bob");
        // The case name goes into the room name, so the two rounds do not share a room.
        ASSERT_TRUE(PairInRoom(a, b, server.Port(), std::string("Pair ") + c.name));
        const ViewId view = SpawnPlayer(a, {&b});
        ASSERT_NE(view, 0u);
        TestObject* copy = b.scene.Find(view);
        // The first stream has to arrive before the baseline is taken, or it would be counted as a
        // repeat below.
        ASSERT_TRUE(RunUntil({&a, &b}, [&] { return copy->streamsRead > 0; }));
        // Some ticks go by (a tick is due every 50 ms; these frames take longer than 0.3 s).
        int before = copy->streamsRead;
        RunFrames({&a, &b}, 150);
        // At one tick per 50 ms, 0.3 s gives about six ticks, so asking for more than one extra
        // read leaves room for slow frames. With the long refresh the count must not move at all.
        if (c.repeatsArrive)
            EXPECT_GT(copy->streamsRead, before + 1);
        else
            EXPECT_EQ(copy->streamsRead, before);
        // A change goes out with the next tick.
        MoverOf(a.scene, view)->moveSpeed = 12;
        ASSERT_TRUE(RunUntil({&a, &b}, [&] { return MoverOf(b.scene, view)->moveSpeed == 12; }));
        // A tick that adds a mark at its end is news; the ticks after it, which only repeat
        // its beginning, are not.
        Hub& hub = *HubOf(a.scene, view);
        hub.mark = {1, 2, 3};
        hub.markPending = true;
        // Counting marks rather than comparing the value shows that the mark was read exactly
        // once.
        ASSERT_TRUE(RunUntil({&a, &b}, [&] { return HubOf(b.scene, view)->marksRead == 1; }));
        EXPECT_EQ(HubOf(b.scene, view)->mark, (Vec3{1, 2, 3}));
        // The baseline is taken again because the speed change and the mark have both raised the
        // count since the first one.
        before = copy->streamsRead;
        RunFrames({&a, &b}, 150);
        if (c.repeatsArrive)
            EXPECT_GT(copy->streamsRead, before + 1);
        else
            EXPECT_EQ(copy->streamsRead, before);
        // Even when every tick is resent, the mark belongs to one tick only, so the repeats must
        // not deliver it again.
        EXPECT_EQ(HubOf(b.scene, view)->marksRead, 1);
    }
}

// A raw peer plays the owner because the test has to choose the tick numbers itself and send an
// older one after a newer one. Bob is a real client and does the filtering.
TEST_F(PlayTest, ALateStreamTickNeverOverwritesANewerOne) {
    TestPeer b("Bob");
    Create(b, "Duo", 2);
    RawPeer owner(server.Port());
    ASSERT_TRUE(owner.Login("Raw"));
    ASSERT_TRUE(owner.EnterRoom("Duo"));
    const ViewId view = owner.nextViewId;
    owner.Send(net::Instantiate{view, "Player", kSpawn, Quat{}, 0, SceneRef{1, "Menu"}});
    ASSERT_TRUE(RunUntil({&b}, [&] { return b.scene.Find(view) != nullptr; }));
    auto speed = [&] { return MoverOf(b.scene, view)->moveSpeed; };
    auto tick = [&](std::uint32_t seq, int moveSpeed) {
        owner.Send(StateBatch{seq, {ViewState{view, {moveSpeed, true}}}});
    };
    tick(5, 50);
    // Tick 5 must be applied before tick 3 is sent; otherwise 3 could be the first one Bob sees
    // and would not be late.
    ASSERT_TRUE(RunUntil({&b}, [&] { return speed() == 50; }));
    tick(3, 30);  // sent later, but an older tick
    tick(6, 60);
    ASSERT_TRUE(RunUntil({&b}, [&] { return speed() == 60; }));
    // The final speed is 60 whether or not tick 3 was applied, so the read count is what decides:
    // ticks 5 and 6 make 2, and a late tick 3 would make 3.
    EXPECT_EQ(b.scene.Find(view)->streamsRead, 2) << "tick 3 must have been dropped";
}

TEST_F(PlayTest, ALateJoinerReceivesTheObjectsAlreadyInTheRoom) {
    TestPeer a("Ann"), b("Bob"), c("Cid");
    Create(a, "Trio", 3);
    const auto player = a.client.Instantiate("Player", kSpawn, Quat{});
    const auto spawner = a.client.Instantiate("Spawner", Vec3{4161, 350, 2857.25f}, Quat{});
    const auto gone = a.client.Instantiate("Player", kSpawn, Quat{});
    ASSERT_TRUE(player && spawner && gone);
    // This object is created and destroyed before anyone else joins, so Bob could learn of it only
    // through a replay.
    ASSERT_TRUE(a.client.Destroy(gone->viewId));
    EXPECT_TRUE(a.client.IsMine(player->viewId));

    Join(b, "Trio", {&a});
    // The spawner was created after the player, so once it is there the player is expected too and
    // is checked without another wait.
    ASSERT_TRUE(RunUntil({&a, &b}, [&] { return b.scene.Find(spawner->viewId) != nullptr; }));
    ASSERT_NE(b.scene.Find(player->viewId), nullptr);
    EXPECT_EQ(b.scene.Find(gone->viewId), nullptr) << "a destroyed object is not replayed";
    // The replayed copy keeps its creator as owner, which is why IsMine is true at Ann and false
    // at Bob for the same view.
    EXPECT_EQ(b.scene.Find(player->viewId)->info.owner, a.client.LocalActor());
    EXPECT_EQ(b.scene.Find(spawner->viewId)->info.position, (Vec3{4161, 350, 2857.25f}));
    EXPECT_FALSE(b.client.IsMine(player->viewId));

    const ViewId bobView = SpawnPlayer(b, {&a});
    Join(c, "Trio", {&a, &b});
    // Bob's object is the newest in the room, so its arrival marks the end of the replay. Cid then
    // holds two players, Ann's and Bob's, and one spawner; the destroyed one would have made
    // three.
    ASSERT_TRUE(RunUntil({&a, &b, &c}, [&] { return c.scene.Find(bobView) != nullptr; }));
    EXPECT_EQ(c.scene.ByTemplate("Player").size(), 2u);
    EXPECT_EQ(c.scene.ByTemplate("Spawner").size(), 1u);
}

TEST_F(PlayTest, TheRoomFollowsTheMasterClientsSceneAndHoldsMessagesWhileLoading) {
    TestPeer a("Ann"), b("Bob");
    Create(a, "Duo", 3);
    Join(b, "Duo", {&a});
    // Bob's scene load is kept unfinished, which opens a window in which messages for the new
    // scene reach a client that is not ready for them.
    b.scene.HoldLoads(true);
    ASSERT_TRUE(a.client.LoadLevel(SceneRef::ByName("MultiPlayers")));
    // Ann's load completes in this frame. The object must be created after it so that it belongs
    // to the new scene.
    RunFrames({&a}, 1);
    ASSERT_EQ(a.scene.ActiveScene().name, "MultiPlayers");
    const auto made = a.client.Instantiate("Player", kSpawn, Quat{});
    ASSERT_TRUE(made);
    a.client.Rpc(made->viewId, "animatedP", NetArgs(2));

    ASSERT_TRUE(RunUntil({&a, &b}, [&] { return !b.scene.LoadRequests().empty(); }));
    EXPECT_EQ(b.scene.LoadRequests().back().name, "MultiPlayers");
    // Thirty frames give the object and the call time to reach Bob, so a missing object means they
    // are held back and not merely under way.
    RunFrames({&a, &b}, 30);
    EXPECT_EQ(b.scene.Find(made->viewId), nullptr) << "nothing is delivered while the scene loads";
    EXPECT_TRUE(b.client.DeliveryPaused());

    b.scene.HoldLoads(false);
    // The call was sent after the object it targets, so its arrival also shows that held messages
    // come out in their original order.
    ASSERT_TRUE(RunUntil({&a, &b}, [&] { return !b.scene.CallsOf("animatedP").empty(); }));
    EXPECT_EQ(b.scene.ActiveScene().name, "MultiPlayers");
    EXPECT_NE(b.scene.Find(made->viewId), nullptr)
        << "held messages are delivered to the new scene";
    EXPECT_EQ(b.client.CurrentRoom()->scene.name, "MultiPlayers");

    // A player who joins now loads the room's scene first and then gets its objects.
    TestPeer c("Cid");
    Join(c, "Duo", {&a, &b});
    ASSERT_TRUE(RunUntil({&a, &b, &c}, [&] { return c.scene.Find(made->viewId) != nullptr; }));
    EXPECT_EQ(c.scene.ActiveScene().name, "MultiPlayers");
    // One request means that Cid went straight to the room's current scene and did not load
    // another on the way.
    EXPECT_EQ(c.scene.LoadRequests().size(), 1u);
}

// The lobby's own flow: the joining peer asks for the online scene itself, the creator
// asks for it when the second player enters; both end there, each loading it once.
TEST_F(PlayTest, JoinerAndMasterEndInTheSameSceneLoadingItOnce) {
    TestPeer a("Ann"), b("Bob");
    Create(a, "Duo", 2);
    // One listener type serves both roles: the creator reacts to the other player's entry, the
    // joiner to its own. Bob can therefore be told to load the scene twice, by himself and by
    // following the master, and must load it once.
    struct LoadOnEnter : NetListener {
        NetClient* client;
        explicit LoadOnEnter(NetClient* c) : client(c) {}
        void OnPlayerEnteredRoom(const NetPlayer&) override {
            client->LoadLevel(SceneRef::ByName("MultiPlayers"));
        }
        void OnJoinedRoom() override {
            if (!client->IsMasterClient()) client->LoadLevel(SceneRef::ByName("MultiPlayers"));
        }
    } aFlow(&a.client), bFlow(&b.client);
    // Added after Ann created the room and before Bob joins, so Ann's listener sees Bob's entry
    // and Bob's sees his own join.
    a.client.AddListener(&aFlow);
    b.client.AddListener(&bFlow);
    Join(b, "Duo", {&a});
    ASSERT_TRUE(RunUntil({&a, &b}, [&] {
        return a.scene.ActiveScene().name == "MultiPlayers" &&
               b.scene.ActiveScene().name == "MultiPlayers";
    }));
    // Both objects, created after each peer's load, reach the other peer's new scene.
    const ViewId annView = SpawnPlayer(a, {&b});
    const ViewId bobView = SpawnPlayer(b, {&a});
    EXPECT_NE(annView, bobView);
    // The extra frames give a second, unwanted load time to show up before the requests are
    // counted.
    RunFrames({&a, &b}, 20);
    EXPECT_EQ(a.scene.LoadRequests().size(), 1u);
    EXPECT_EQ(b.scene.LoadRequests().size(), 1u);
    // The listeners are locals declared after the clients and are destroyed first, so they are
    // removed while they still exist.
    a.client.RemoveListener(&aFlow);
    b.client.RemoveListener(&bFlow);
}

TEST_F(PlayTest, ObjectsOfAnOldSceneAreNotReplayedAfterTheMasterChangesScene) {
    TestPeer a("Ann"), b("Bob");
    Create(a, "Duo", 2);
    ASSERT_TRUE(a.client.LoadLevel("MultiPlayers"));
    RunFrames({&a}, 1);
    ASSERT_TRUE(a.client.Instantiate("Player", kSpawn, Quat{}));
    // The player object was made in MultiPlayers. Moving the room back to build index 0 leaves it
    // behind, so a later joiner must not receive it.
    ASSERT_TRUE(a.client.LoadLevel(0));
    RunFrames({&a}, 1);
    Join(b, "Duo", {&a});
    // The absence of an object cannot be waited for, so a fixed number of frames gives a wrong
    // replay time to arrive.
    RunFrames({&a, &b}, 30);
    EXPECT_EQ(b.scene.ActiveScene().buildIndex, 0);
    EXPECT_TRUE(b.scene.ByTemplate("Player").empty());
}

TEST_F(PlayTest, WhenThePlayerLeavesItsObjectsGoAndTheMasterRolePasses) {
    TestPeer a("Ann"), b("Bob"), c("Cid");
    Trio(a, b, c);
    const ViewId annView = SpawnPlayer(a, {&b, &c});
    const ViewId bobView = SpawnPlayer(b, {&a, &c});
    // Like the online scene's manager: when the other player leaves, load build index 0 for the
    // room.
    struct BackToStart : NetListener {
        NetClient* client;
        bool wasMaster = false;
        explicit BackToStart(NetClient* c) : client(c) {}
        void OnPlayerLeftRoom(const NetPlayer&) override {
            // The role is read inside the callback because its value at that moment matters:
            // LoadLevel on the next line is meant to move the whole room, and the room follows its
            // master.
            wasMaster = client->IsMasterClient();
            client->LoadLevel(0);
        }
    } bobFlow(&b.client);
    b.client.AddListener(&bobFlow);
    // Ann created the room and is its master, so her leaving tests the removal of her objects and
    // the handover to Bob in one step.
    ASSERT_TRUE(a.client.LeaveRoom());
    ASSERT_TRUE(RunUntil({&a, &b, &c},
                         [&] { return b.events.Has("left Ann") && c.events.Has("left Ann"); }));
    for (TestPeer* p : {&b, &c}) {
        // The result follows the order of the log and not of the arguments: the new master is
        // announced before the departure.
        EXPECT_EQ(p->events.Only({"left Ann", "master Bob"}),
                  (std::vector<std::string>{"master Bob", "left Ann"}));
        EXPECT_EQ(p->scene.Find(annView), nullptr);
        EXPECT_EQ(p->client.PlayerList().size(), 2u);
    }
    EXPECT_TRUE(bobFlow.wasMaster)
        << "the remaining player is master when it handles the departure";
    EXPECT_TRUE(b.client.IsMasterClient());
    EXPECT_FALSE(c.client.IsMasterClient());
    // Only Bob's listener calls LoadLevel, so Cid can reach build index 0 only by following the
    // new master.
    ASSERT_TRUE(RunUntil({&b, &c}, [&] { return c.scene.ActiveScene().buildIndex == 0; }))
        << "Cid follows Bob";
    // Bob is still in the room, so his object is gone because of the scene change and not because
    // its owner left.
    EXPECT_EQ(c.scene.Find(bobView), nullptr) << "objects go with their scene";
    EXPECT_TRUE(a.events.Has("left room"));
    EXPECT_EQ(a.scene.Find(annView), nullptr) << "leaving removes the room's objects here too";
    b.client.RemoveListener(&bobFlow);
}

class TimeoutTest : public NetFixture {
  protected:
    // A silent peer is given up after 800 ms, which keeps the wait for the timeout short.
    TimeoutTest() : NetFixture({"--peer-timeout-ms", "800", "--room-list-interval-ms", "20"}) {}
};

TEST_F(TimeoutTest, AVanishedPeerTimesOutAndItsObjectsAreRemoved) {
    TestPeer a("Ann");
    Create(a, "Duo", 2);
    // Bob's peer stays alive to the end of the test and never asks to leave, so Ann can learn of
    // his absence only through the timeout.
    auto b = std::make_unique<TestPeer>("Bob");
    Join(*b, "Duo", {&a});
    const ViewId bobView = SpawnPlayer(*b, {&a});
    // Bob stops answering: no more frames, no acknowledgements.
    ASSERT_TRUE(RunUntil({&a}, [&] { return a.events.Has("left Bob"); }));
    // A timeout must have the same effects as a proper departure: the object goes, the list
    // shrinks to one, and Ann remains master.
    EXPECT_EQ(a.scene.Find(bobView), nullptr);
    EXPECT_EQ(a.client.PlayerList().size(), 1u);
    EXPECT_TRUE(a.client.IsMasterClient());
}

}  // namespace
}  // namespace drav::net::test
