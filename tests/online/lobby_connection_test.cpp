// The lobby's connection to the master server: first start, the version check against the
// web service, the watchdog when the server does not answer, disconnections with the panel
// shown and hidden, the page elements each handler switches, and nicknames.
#include "tests/online/lobby_fixture.h"

#include "online/player_listing.h"
#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace drav::test {
namespace {

constexpr const char* kUpdateText = "Please, UPDATE DRAV-617 Vesk 3 in the Google Play Market.";

TEST(LobbyConnection, FirstStartStoresAvatarAndGuestNameThenJoinsTheLobby) {
    LobbyServers servers;
    ASSERT_TRUE(servers.web.Running());
    LobbyPeer solo(servers, "");
    solo.Use().random().Script({2, 4321});  // avatar, guest number
    solo.Frame(0.02f);
    EXPECT_EQ(Prefs::GetInt("ava"), 2);
    EXPECT_EQ(Prefs::GetString("NickName"), "Guest_4321");
    EXPECT_EQ(solo.lobby()->NickName, "Guest_4321");
    EXPECT_EQ(ShownEntries(*solo.lobby()), "1 11");

    // Without the menu's call the watchdog connects after 3 s; the lobby is then joined
    // under the stored name and the watchdog stays off.
    ASSERT_TRUE(RunUntil(
        {&solo}, [&] { return Joined(solo); }, 0.05f));
    EXPECT_EQ(solo.net().LocalPlayerName(), "Guest_4321");
    EXPECT_EQ(ShownEntries(*solo.lobby()), "2 3 4 5 11");
    RunFrames({&solo}, 80, 0.05f);
    EXPECT_TRUE(solo.lobby()->start_con);
    EXPECT_EQ(solo.lobby()->timer_update, 10.0f);
}

TEST(LobbyConnection, AnotherVersionAtTheWebServiceEndsDisconnectedForGood) {
    LobbyServers servers("4");
    ASSERT_TRUE(servers.web.Running());
    LobbyPeer solo(servers, "Anna");
    solo.Frame(0.02f);
    solo.lobby()->ConnectedMyServer();
    ASSERT_TRUE(RunUntil({&solo}, [&] { return !solo.lobby()->StatusVersion; }));
    MainMenuMultuplayeers& lobby = *solo.lobby();
    EXPECT_EQ(lobby.VersionInetNow, "4");
    EXPECT_EQ(EntryText(lobby, 0), kUpdateText);
    // Well past several watchdog periods: no new connection, the message stays.
    RunFrames({&solo}, 200, 0.05f);
    EXPECT_FALSE(solo.net().IsConnectingOrConnected());
    EXPECT_FALSE(lobby.IsConnect);
    EXPECT_EQ(EntryText(lobby, 0), kUpdateText);
    EXPECT_EQ(ShownEntries(lobby), "1 11");
}

TEST(LobbyConnection, UnansweredServerIsRetriedEveryThreeSeconds) {
    std::uint16_t deadPort = 0;
    {
        net::test::ServerProcess gone;  // a port where nothing answers any more
        deadPort = gone.Port();
    }
    LobbyServers servers;
    ASSERT_TRUE(servers.web.Running());
    LobbyPeer solo(deadPort, servers.web.Url("", "/"), "Anna");
    solo.Frame(0.02f);
    MainMenuMultuplayeers& lobby = *solo.lobby();
    lobby.ConnectedMyServer();
    EXPECT_TRUE(solo.net().IsConnectingOrConnected());
    for (int period = 0; period < 2; ++period) {
        SCOPED_TRACE(period);
        RunFrames({&solo}, 29, 0.1f);  // 2.9 s
        EXPECT_EQ(EntryText(lobby, 0),
                  period == 0 ? "" : "The server is not responding. Reconnect to server ...");
        RunFrames({&solo}, 2, 0.1f);  // past 3 s: the watchdog fires and re-arms
        EXPECT_EQ(EntryText(lobby, 0), "The server is not responding. Reconnect to server ...");
        EXPECT_LT(lobby.timer_update, 1.0f);
        EXPECT_FALSE(lobby.IsConnect);
        EXPECT_TRUE(solo.net().IsConnectingOrConnected());
    }
}

TEST(LobbyConnection, AlternativeConnectionUsesTheConfiguredServerAndGameVersionOne) {
    LobbyServers servers("3", {"--app-version", "2", "--app-version", "1"});
    ASSERT_TRUE(servers.web.Running());
    LobbyPeer solo(servers, "Anna");
    solo.Frame(0.02f);
    MainMenuMultuplayeers& lobby = *solo.lobby();
    ASSERT_EQ(lobby.Dysplay.size(), 8u);
    solo.Use().random().Script({4242});
    lobby.StartCon();
    EXPECT_TRUE(lobby.Dysplay[7]->activeSelf());
    EXPECT_EQ(lobby.Dysplay[7]->GetComponent<Text>()->text, "Connect to server...");
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(lobby.Dysplay[i]->activeSelf()) << i;
    EXPECT_EQ(solo.net().LocalPlayerName(), "Player_4242");
    EXPECT_EQ(solo.net().GameVersion(), "1");
    ASSERT_TRUE(RunUntil({&solo}, [&] { return Joined(solo); }));
    EXPECT_TRUE(servers.room.WaitForLog(" name=Player_4242 version=1")) << servers.room.Log();
    // Joined: a second press changes the status only.
    lobby.StartCon();
    EXPECT_TRUE(solo.net().IsConnected());
}

TEST(LobbyConnection, ARefusingServerIsAskedAgainByTheWatchdogOnly) {
    LobbyServers servers("3", {"--app-version", "9"});  // a server for other clients only
    ASSERT_TRUE(servers.web.Running());
    LobbyPeer solo(servers, "Anna");
    solo.Frame(0.02f);
    MainMenuMultuplayeers& lobby = *solo.lobby();
    auto attempts = [](const Log::Capture& log) {
        int n = 0;
        for (const std::string& line : log.lines())
            n += line.find("net: connecting to") != std::string::npos;
        return n;
    };
    Log::Capture log;
    lobby.ConnectedMyServer();
    // Short frames: the refusal arrives long before the watchdog's 3 s.
    ASSERT_TRUE(RunUntil(
        {&solo}, [&] { return !solo.net().IsConnectingOrConnected(); }, 0.001f));
    ASSERT_TRUE(servers.room.WaitForLog("is not accepted")) << servers.room.Log();
    RunFrames({&solo}, 200, 0.001f);
    EXPECT_EQ(attempts(log), 1);
    EXPECT_EQ(ShownEntries(lobby), "1 11");
    RunFrames({&solo}, 31, 0.1f);
    EXPECT_GE(attempts(log), 2);
    EXPECT_EQ(EntryText(lobby, 0), "The server is not responding. Reconnect to server ...");
}

TEST(LobbyConnection, ALostConnectionReconnectsOnlyWhileThePanelIsShown) {
    struct Case {
        const char* what;
        bool closeLobby;  // the menu's back button: BackMainMenu and the panel hidden
    };
    for (const Case& c :
         {Case{"connection lost in the lobby", false}, Case{"lobby closed", true}}) {
        SCOPED_TRACE(c.what);
        LobbyServers servers;
        ASSERT_TRUE(servers.web.Running());
        LobbyPeer solo(servers, "Anna");
        JoinLobbies({&solo});
        MainMenuMultuplayeers& lobby = *solo.lobby();
        if (c.closeLobby) {
            lobby.FindRoomA();
            lobby.BackMainMenu();
            lobby.gameObject().SetActive(false);
            EXPECT_EQ(ShownEntries(lobby), "1");  // the nickname row stays as the room list left it
        } else {
            solo.net().Disconnect();
        }
        ASSERT_TRUE(
            RunUntil({&solo}, [&] { return !lobby.IsConnect || !solo.net().IsConnected(); }));
        RunFrames({&solo}, 100, 0.02f);
        if (c.closeLobby) {
            EXPECT_FALSE(solo.net().IsConnectingOrConnected());
        } else {
            EXPECT_TRUE(RunUntil({&solo}, [&] { return Joined(solo); }));
            EXPECT_EQ(ShownEntries(lobby), "2 3 4 5 11");
        }
    }
}

TEST(LobbyConnection, PageElementsFollowTheHandlers) {
    LobbyServers servers;
    ASSERT_TRUE(servers.web.Running());
    LobbyPeer solo(servers, "Anna");
    JoinLobbies({&solo});
    MainMenuMultuplayeers& lobby = *solo.lobby();
    struct Step {
        const char* handler;
        void (MainMenuMultuplayeers::*call)();
        const char* shown;
    };
    const std::vector<Step> steps = {
        {"FindRoomA", &MainMenuMultuplayeers::FindRoomA, "6 8"},
        {"BackFindRoom", &MainMenuMultuplayeers::BackFindRoom, "2 3 4 5 7 11"},
        {"FindRoomA again", &MainMenuMultuplayeers::FindRoomA, "6 8"},
        {"BackMainMenu", &MainMenuMultuplayeers::BackMainMenu, "1"},
    };
    for (const Step& s : steps) {
        (lobby.*s.call)();
        EXPECT_EQ(ShownEntries(lobby), s.shown) << s.handler;
    }
    lobby.WindowConnectRoom("Den");
    EXPECT_EQ(ShownEntries(lobby), "1 9");
    EXPECT_EQ(EntryText(lobby, 10), "Den");
    EXPECT_EQ(lobby.NameRoom, "Den");
    solo.Frame(0.02f);
    EXPECT_EQ(RowTexts(solo.scene(), "PlayerName"), std::vector<std::string>{"Anna"});
}

TEST(LobbyConnection, AnEmptySavedNicknameJoinsAsFriendAndBecomesAGuestAtTheNextConnection) {
    LobbyServers servers;
    ASSERT_TRUE(servers.web.Running());
    LobbyPeer anna(servers, "Anna"), boris(servers, "Boris");
    const std::vector<LobbyPeer*> both = {&anna, &boris};
    JoinLobbies(both);
    HostRoom(anna, both, "Den");

    // The save button refuses an empty name; one stored empty (by an older version) is
    // still met at the next join.
    MainMenuMultuplayeers& guest = *boris.lobby();
    Input(guest.InputNickName).SetText("");
    guest.SaveNickName();
    EXPECT_EQ(Prefs::GetString("NickName"), "Boris");
    Prefs::SetString("NickName", "");
    guest.FindRoomA();
    ASSERT_TRUE(RunUntil(
        both, [&] { return boris.scene().FindObjectsOfType<PlayerListing>().size() == 1; }));
    boris.scene().FindObjectsOfType<PlayerListing>()[0]->EnterRoom();
    ASSERT_TRUE(RunUntil(both, [&] { return anna.net().PlayerList().size() == 2; }));
    std::vector<std::string> names;
    for (const net::NetPlayer& p : anna.net().PlayerList()) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Anna", "Friend"}));

    // Back in the menu, the next connection stores a guest name and plays under it.
    boris.net().Disconnect();
    RunFrames({&boris}, 3, 0.02f);
    boris.Use().scenes().LoadSceneNow(1);
    boris.Use().random().Script({98765});
    boris.lobby()->ConnectedMyServer();
    EXPECT_EQ(Prefs::GetString("NickName"), "Guest_98765");
    EXPECT_EQ(boris.lobby()->NickName, "Guest_98765");
    ASSERT_TRUE(RunUntil({&boris}, [&] { return Joined(boris); }));
    EXPECT_EQ(boris.net().LocalPlayerName(), "Guest_98765");
}

}  // namespace
}  // namespace drav::test
