// The lobby between real players: whole engines in one process, each with its lobby
// canvas, against a real room server and the real web service on loopback. Rooms of two
// are created, found in the list or by name, joined, and lead both peers into
// "MultiPlayers"; the online scene names the players and sends the one who stays back
// to the start-up scene.
#include "tests/online/lobby_fixture.h"

#include "core/ui_control.h"
#include "online/game_manager_connect.h"
#include "online/player_listing.h"
#include "platform/log/log.h"
#include "platform/net/net_view.h"
#include "platform/scene/time.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/text_mesh.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace drav::test {
namespace {

bool InScene(LobbyPeer& p, const std::string& name) { return p.scene().name() == name; }

TEST(LobbyRooms, TwoPlayersMeetInTheOnlineSceneThroughAListedOrAHiddenRoom) {
    struct Case {
        const char* what;
        int visibility;  // the drop-down's choice
        bool pickFromList;
    };
    const std::vector<Case> cases = {
        {"listed room picked from the list", 0, true},
        {"hidden room joined by name", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LobbyServers servers;
        ASSERT_TRUE(servers.web.Running());
        ASSERT_NE(servers.room.Port(), 0);
        LobbyPeer anna(servers, "Anna"), boris(servers, "Boris"), cleo(servers, "Cleo");
        const std::vector<LobbyPeer*> all = {&anna, &boris, &cleo};
        JoinLobbies(all);
        EXPECT_EQ(ShownEntries(*anna.lobby()), "2 3 4 5 11");
        EXPECT_EQ(anna.net().LocalPlayerName(), "Anna");

        // An empty name becomes "Room_" and a number below 9999.
        Log::Capture log;
        MainMenuMultuplayeers& host = *anna.lobby();
        host.Visible->GetComponent<Dropdown>()->SetValue(c.visibility);
        anna.Tap(*anna.scene().Find("/UI_MENU/Display_Online/Btn_CreateRoom"));
        const std::string room = host.NameRoom;
        std::smatch number;
        ASSERT_TRUE(std::regex_match(room, number, std::regex("Room_([0-9]+)"))) << room;
        EXPECT_LT(std::stoi(number[1]), 9999);
        EXPECT_EQ(Input(host.N_room).text(), room);
        EXPECT_TRUE(log.Contains("LEGHT 0"));
        EXPECT_TRUE(log.Contains("Create --> " + room));

        // The creator waits in its room; the watcher's list shows the room only if listed.
        cleo.lobby()->FindRoomA();
        ASSERT_TRUE(RunUntil(all, [&] { return anna.net().InRoom(); }));
        RunFrames(all, 20, 0.02f);  // room-list pushes are at most 10 a second
        EXPECT_EQ(ShownEntries(*anna.lobby()), "9 11");
        EXPECT_EQ(EntryText(*anna.lobby(), 10), room);
        EXPECT_EQ(RowTexts(anna.scene(), "PlayerName"), std::vector<std::string>{"Anna"});
        EXPECT_TRUE(InScene(anna, "Menu"));  // the creator does not load the online scene alone
        const std::vector<std::string> offered =
            c.visibility == 0 ? std::vector<std::string>{room} : std::vector<std::string>{};
        EXPECT_EQ(RowTexts(cleo.scene(), "RoomList"), offered);
        EXPECT_EQ(cleo.lobby()->CountRooms->text, c.visibility == 0 ? "1" : "0");

        MainMenuMultuplayeers& guest = *boris.lobby();
        guest.FindRoomA();
        EXPECT_EQ(ShownEntries(guest), "6 8");
        if (c.pickFromList) {
            std::vector<PlayerListing*> entries = boris.scene().FindObjectsOfType<PlayerListing>();
            ASSERT_EQ(entries.size(), 1u);
            // (The lobby may be gone with the menu scene once the tap is over.)
            boris.Tap(entries[0]->gameObject());
            EXPECT_TRUE(log.Contains("ENTER ROOM " + room));
        } else {
            Input(guest.TextFindRoom).SetText(room);
            guest.FindRoomSelectet();
        }

        // The joiner asks for the online scene itself, the creator once the second player
        // is in; scene synchronisation leaves both in the same scene, once.
        ASSERT_TRUE(RunUntil(
            all, [&] { return InScene(anna, "MultiPlayers") && InScene(boris, "MultiPlayers"); }));
        EXPECT_TRUE(log.Contains("Connecten New Player"));
        // A full room leaves the watcher's list at the next update; the count keeps it.
        // (The service lists no hidden room at all.)
        ASSERT_TRUE(RunUntil(all, [&] {
            const auto& rooms = cleo.net().RoomList();
            return c.visibility != 0 ? rooms.empty()
                                     : rooms.size() == 1 && rooms[0].playerCount == 2;
        }));
        RunFrames(all, 5, 0.02f);
        EXPECT_EQ(RowTexts(cleo.scene(), "RoomList"), std::vector<std::string>{});
        EXPECT_EQ(cleo.lobby()->CountRooms->text, c.visibility == 0 ? "1" : "0");
    }
}

TEST(LobbyRooms, TheOnlineSceneNamesBothPlayersAndReturnsTheOneWhoStays) {
    LobbyServers servers;
    ASSERT_TRUE(servers.web.Running());
    LobbyPeer anna(servers, "Anna"), boris(servers, "Boris");
    const std::vector<LobbyPeer*> both = {&anna, &boris};
    JoinLobbies(both);
    HostRoom(anna, both, "Den");
    Input(boris.lobby()->TextFindRoom).SetText("Den");
    boris.lobby()->FindRoomSelectet();

    // Short frames while the copies travel: the players are named after 4 s of play.
    auto players = [](LobbyPeer& p) { return p.scene().FindGameObjectsWithTag("Player"); };
    ASSERT_TRUE(RunUntil(
        both, [&] { return players(anna).size() == 2 && players(boris).size() == 2; }, 0.001f));
    for (LobbyPeer* p : both) {
        EXPECT_EQ(p->scene().FindGameObjectsWithTag("Player").size(), 2u);
        EXPECT_LT(p->scene().FindObjectOfType<GameManagerConnect>()->timer_nicks, 4.0f);
    }
    RunFrames(both, 50, 0.1f);

    // Each player has the same name on both peers, by who owns it: the host's "Admin",
    // the guest's "Friends". Over the other player hangs its nickname; only this peer's
    // own hub shows its pause button.
    const net::ActorNumber hostActor = anna.net().LocalActor();
    for (LobbyPeer* peer : both) {
        peer->Use();  // ownership is this peer's answer
        const std::vector<GameObject*> p = players(*peer);
        ASSERT_EQ(p.size(), 2u);
        for (GameObject* player : p) {
            const NetView* view = player->GetComponent<NetView>();
            const bool host = view->ownerActor == hostActor;
            EXPECT_EQ(player->name, host ? "Admin" : "Friends");
            GameObject& pause = player->transform().Find("UI/Btn_Pause")->gameObject();
            EXPECT_EQ(pause.activeSelf(), view->isMine());
            if (!view->isMine()) {
                EXPECT_EQ(player->transform()
                              .Find("NickName/Name")
                              ->gameObject()
                              .GetComponent<TextMesh>()
                              ->text,
                          host ? "Anna" : "Boris");
            }
        }
        // Each peer brought its own monster spawner.
        int spawners = 0;
        for (GameObject* obj : peer->scene().objects())
            spawners += obj->name == content::kOnlineSpawnerTemplate ? 1 : 0;
        EXPECT_EQ(spawners, 2);
    }

    // The guest leaves a paused game: the host returns to the start-up scene at full speed.
    anna.Use();
    Time::SetTimeScale(0);
    boris.net().LeaveRoom();
    ASSERT_TRUE(RunUntil(both, [&] { return anna.scene().buildIndex() == 0; }));
    anna.Use();
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // Back in the menu, the lobby connects afresh and is joined again.
    ASSERT_TRUE(RunUntil({&anna}, [&] { return !anna.net().IsConnectingOrConnected(); }));
    anna.Use().scenes().LoadSceneNow(1);
    JoinLobbies({&anna});
    EXPECT_EQ(ShownEntries(*anna.lobby()), "2 3 4 5 11");
}

}  // namespace
}  // namespace drav::test
