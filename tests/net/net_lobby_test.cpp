// Connection, lobby and rooms against a real netserver with two and three clients.
#include "tests/net/net_fixture.h"

namespace drav::net::test {
namespace {

using LobbyTest = NetFixture;

// Returns a copy of the first entry with this name. A missing room gives a value-initialised
// NetRoomInfo, so polling predicates can compare a field such as playerCount without testing for
// absence first.
NetRoomInfo FindRoom(const std::vector<NetRoomInfo>& rooms, const std::string& name) {
    for (const auto& r : rooms) {
        if (r.name == name) return r;
    }
    return {};
}

TEST_F(LobbyTest, ConnectJoinsTheLobbyAndReceivesTheRoomList) {
    TestPeer a("Ann");
    ToLobby(a);
    EXPECT_TRUE(a.client.IsConnected());
    EXPECT_FALSE(a.client.InRoom());
    // The list is awaited on its own before the log is compared; otherwise the comparison could
    // run while the third event is still on its way.
    ASSERT_TRUE(RunUntil({&a}, [&] { return a.events.Has("room list 0"); }));
    // Comparing the whole filtered log pins order and count together: a repeated "joined lobby"
    // fails it just as a swapped pair does.
    EXPECT_EQ(a.events.Only({"connected", "joined lobby", "room list 0"}),
              (std::vector<std::string>{"connected", "joined lobby", "room list 0"}));
}

TEST_F(LobbyTest, ListsOnlyListedRoomsAndPushesChanges) {
    TestPeer a("Ann"), b("Bob"), watcher("Wes");
    ToLobby(watcher);
    Create(a, "Alpha", 2, true);
    Create(b, "Hidden", 2, false);
    // The watcher stays outside both rooms, so what it knows of Alpha comes from the lobby list
    // alone. The count is polled because the list changes only as frames run.
    ASSERT_TRUE(RunUntil({&a, &b, &watcher}, [&] {
        return FindRoom(watcher.client.RoomList(), "Alpha").playerCount == 1;
    }));
    EXPECT_EQ(watcher.client.RoomList().size(), 1u) << "an unlisted room must not be listed";
    EXPECT_EQ(FindRoom(watcher.client.RoomList(), "Alpha").maxPlayers, 2);

    // A second player fills Alpha: the list shows it full at the next push.
    TestPeer c("Cid");
    Join(c, "Alpha", {&a});
    ASSERT_TRUE(RunUntil({&a, &c, &watcher}, [&] {
        return FindRoom(watcher.client.RoomList(), "Alpha").playerCount == 2;
    }));

    // Both leave: the room closes and leaves the list.
    a.client.LeaveRoom();
    c.client.LeaveRoom();
    // Bob makes no request to leave Hidden, so an empty list here also depends on Hidden staying
    // unlisted.
    ASSERT_TRUE(RunUntil({&a, &c, &watcher}, [&] { return watcher.client.RoomList().empty(); }));
    EXPECT_TRUE(RunUntil({&a, &c}, [&] { return a.client.InLobby() && c.client.InLobby(); }))
        << "leaving a room with auto-join on returns to the lobby";
}

// Being unlisted only keeps a room out of the lobby's list; anyone who knows the name can still
// enter, and the joiner sees the listed flag as false.
TEST_F(LobbyTest, JoinsUnlistedRoomByName) {
    TestPeer a("Ann"), b("Bob");
    Create(a, "Secret", 2, false);
    Join(b, "Secret", {&a});
    EXPECT_EQ(b.client.CurrentRoom()->name, "Secret");
    EXPECT_FALSE(b.client.CurrentRoom()->listed);
    const auto players = b.client.PlayerList();
    // This must stop the test on a wrong size, because the lines below index the list. They also
    // fix its order: the creator Ann comes first, then Bob.
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0].name, "Ann");
    EXPECT_TRUE(players[0].isMaster);
    EXPECT_EQ(players[1].name, "Bob");
    EXPECT_TRUE(players[1].isLocal);
    EXPECT_TRUE(a.client.IsMasterClient());
    EXPECT_FALSE(b.client.IsMasterClient());
    EXPECT_TRUE(a.events.Has("entered Bob"));
    EXPECT_EQ(b.events.Only({"joined room"}).size(), 1u);
}

// Ann and Bob fill Duo while Cid waits in the lobby, so the same setup serves a full room, a
// missing room and a taken name.
TEST_F(LobbyTest, RoomRequestsThatFailReportTheReason) {
    TestPeer a("Ann"), b("Bob"), c("Cid");
    Create(a, "Duo", 2);
    Join(b, "Duo", {&a});
    ToLobby(c);
    struct Case {
        const char* what;
        // The requests capture Cid by reference and run later inside the loop, so the peer has to
        // be declared before the table and outlive it.
        std::function<bool()> request;
        const char* event;
        RoomError error;
    };
    const std::vector<Case> cases = {
        {"third player in a room of two", [&] { return c.client.JoinRoom("Duo"); }, "join failed",
         RoomError::Full},
        {"no such room", [&] { return c.client.JoinRoom("Nowhere"); }, "join failed",
         RoomError::NotFound},
        {"name taken", [&] { return c.client.CreateRoom("Duo", {}); }, "create failed",
         RoomError::NameTaken},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // Two cases wait for "join failed". Without clearing the log, the second would find the
        // first one's event at once and compare the error before its own answer came.
        c.events.lines.clear();
        // The request itself is accepted and returns true; the refusal arrives later as an event,
        // which is why the loop runs frames before it reads the error.
        ASSERT_TRUE(test.request());
        ASSERT_TRUE(RunUntil({&a, &b, &c}, [&] { return c.events.Has(test.event); }));
        EXPECT_EQ(c.events.lastRoomError, test.error);
        EXPECT_FALSE(c.client.InRoom());
    }
    EXPECT_EQ(a.client.PlayerList().size(), 2u) << "the room never holds more than its limit";
}

// Each case connects with one wrong value and expects the matching refusal code, with auto-join on
// to show that a refused client never gets as far as the lobby.
TEST_F(LobbyTest, VersionAndApplicationIdAreCheckedAtConnect) {
    struct Case {
        const char* what;
        std::string appId;
        std::string version;
        RefusalCode code;
    };
    const std::vector<Case> cases = {
        {"game version instead of the application version", kDefaultAppId, "3",
         RefusalCode::WrongAppVersion},
        {"old version", kDefaultAppId, "1", RefusalCode::WrongAppVersion},
        {"foreign application", "00000000-0000-0000-0000-000000000000", kDefaultAppVersion,
         RefusalCode::WrongAppId},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        TestPeer p("Pat");
        p.client.SetAutoJoinLobby(true);
        // Connect returns true even for values the server will refuse, since the check happens on
        // the other side and comes back as a disconnect.
        ASSERT_TRUE(p.client.Connect("127.0.0.1", server.Port(), test.appId, test.version));
        ASSERT_TRUE(RunUntil({&p}, [&] { return p.events.Has("disconnected"); }));
        EXPECT_EQ(p.events.lastDisconnect.cause, DisconnectCause::Refused);
        EXPECT_EQ(p.events.lastDisconnect.refusal, test.code);
        EXPECT_FALSE(p.events.Has("joined lobby"));
        EXPECT_FALSE(p.client.IsConnected());
    }
    // In a raw string the backslashes are literal, so the log is searched for version 3 with its
    // quotes escaped. Of the three cases, only the first connects with that version.
    EXPECT_NE(server.Log().find(R"(application version \"3\" is not accepted)"), std::string::npos);
}

TEST_F(LobbyTest, UnreachableServerEndsInDisconnected) {
    NetSettings quick;
    // A short limit of 300 ms makes the attempt fail quickly instead of holding up the test for
    // the default time.
    quick.connectTimeoutMs = 300;
    TestPeer p("Pat", quick);
    // A port nobody listens on: the server answers nothing.
    ASSERT_TRUE(p.client.Connect("127.0.0.1", 9, kDefaultAppId, kDefaultAppVersion));
    ASSERT_TRUE(RunUntil({&p}, [&] { return p.events.Has("disconnected"); }));
    EXPECT_EQ(p.events.lastDisconnect.cause, DisconnectCause::ServerUnreachable);
    // Reconnecting after the failure works.
    p.Connect(server.Port());
    // The same client object is used again, so a failed attempt must leave no state behind that
    // blocks a new one.
    EXPECT_TRUE(RunUntil({&p}, [&] { return p.client.InLobby(); }));
}

TEST_F(LobbyTest, SecondConnectWhileConnectingIsIgnored) {
    TestPeer p("Pat");
    p.client.SetAutoJoinLobby(true);
    ASSERT_TRUE(p.client.Connect("127.0.0.1", server.Port(), kDefaultAppId, kDefaultAppVersion));
    // No frame has run since Connect, so the first attempt is still under way. The second call
    // must return false and leave the first one to reach the lobby.
    EXPECT_FALSE(p.client.ConnectUsingSettings("3"));
    ASSERT_TRUE(RunUntil({&p}, [&] { return p.client.InLobby(); }));
}

TEST_F(LobbyTest, DisconnectLeavesTheRoomThenReportsDisconnected) {
    TestPeer a("Ann"), b("Bob");
    Create(a, "Duo", 2);
    Join(b, "Duo", {&a});
    b.client.Disconnect();
    // Both ends are awaited: Bob's own events and the news of his departure at Ann travel
    // separately, and the checks below read both clients.
    ASSERT_TRUE(RunUntil({&a, &b},
                         [&] { return b.events.Has("disconnected") && a.events.Has("left Bob"); }));
    // The room is left before the connection is reported closed, so listeners can clean up room
    // state before they handle the disconnect.
    EXPECT_EQ(b.events.Only({"left room", "disconnected"}),
              (std::vector<std::string>{"left room", "disconnected"}));
    EXPECT_EQ(b.events.lastDisconnect.cause, DisconnectCause::ClientRequest);
    EXPECT_FALSE(b.client.InRoom());
    EXPECT_EQ(a.client.PlayerList().size(), 1u);
}

TEST_F(LobbyTest, PlayerNameChangesReachTheRoom) {
    TestPeer a("Ann"), b("Bob");
    Create(a, "Duo", 2);
    Join(b, "Duo", {&a});
    b.client.SetLocalPlayerName("Friend");
    // Bob joined last, so he is the back of Ann's list: {Ann, Bob} becomes {Ann, Friend}. Ann's
    // own entry keeps the list from being empty when back() is called.
    ASSERT_TRUE(RunUntil({&a, &b}, [&] { return a.client.PlayerList().back().name == "Friend"; }));
    EXPECT_EQ(b.client.LocalPlayerName(), "Friend");
}

}  // namespace
}  // namespace drav::net::test
