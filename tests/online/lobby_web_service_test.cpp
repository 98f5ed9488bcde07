// The lobby's web routines and the menu's like button over real HTTP against the real
// `webservice` process: every routine's answer lands where the lobby shows it.
#include "menu/main_menu.h"
#include "tests/online/online_fixture.h"
#include "tests/support/http_client.h"

#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

namespace drav::test {
namespace {

using webservice::testing::Encode;
using webservice::testing::Post;

// Runs each test against its own `webservice` process and a lobby from LobbyChatTest that is
// pointed at it. Tests plant data with Say and Look, start lobby routines, let RunUntilIdle finish
// the requests, and then compare rows, inputs and ids. Channel k, from 0 to 4, uses three ids:
// 3k+1 lists messages, 3k+2 lists users and 3k+3 sends, so channel 2 has 7, 8 and 9. Planting must
// come before the routine that is to fetch it.
class LobbyWebServiceTest : public LobbyChatTest {
  protected:
    // The base class and `service` are both built before this body runs, so UseWebService gets a
    // constructed process object.
    LobbyWebServiceTest() { UseWebService(service); }

    /// Another player's message, sent straight to the service.
    void Say(int sendId, const std::string& nick, int avatar, const std::string& text) {
        // Nick and text are encoded because a raw `&`, `=` or space would break the query string
        // apart; the numbers need no encoding.
        const auto r =
            Post(service.Url("?chat=" + std::to_string(sendId) + "&nick=" + Encode(nick) +
                             "&ava=" + std::to_string(avatar) + "&message=" + Encode(text)));
        // A fatal assertion returns from this helper alone: the calling test is marked failed but
        // carries on.
        ASSERT_EQ(r.status, 200) << r.body;
    }
    /// Another player asking for user list `id`, which lists them there.
    void Look(int id, const std::string& nick) {
        ASSERT_EQ(Post(service.Url("?chat=" + std::to_string(id) + "&nick=" + Encode(nick))).status,
                  200);
    }

    MessageRow Welcome(int channel) const {
        return ChatRow(0, std::string(MainMenuMultuplayeers::WelcomeText(channel)), lobby.F);
    }

    // The master address is the value the creation test expects back in `address_ip`, so change
    // both together. DataFile can be called here because the base class is already built.
    ServiceProcess service{{"--db", DataFile("chat.db"), "--master-address", "192.0.2.17"}};
};

TEST_F(LobbyWebServiceTest, LobbyCreationFetchesListsAddressAndVersion) {
    // A fatal assertion cannot be used in a constructor, so each test checks for itself that the
    // process started.
    ASSERT_TRUE(service.Running());
    Say(3, "Bob", 1, "hi");
    // The service's answers separate their fields with semicolons, so one inside a message has to
    // come back as `kSemi` to keep the text in one piece.
    Say(3, "Ann", 2, "x;y");
    Say(3, "Cy", 7, "z");  // a valid avatar for the service, past the lobby's four pictures
    Say(6, "Dan", 1, "elsewhere");
    Look(2, "Ann");
    lobby.NickName = "Guest_42";

    lobby.StartWebRequests();
    RunUntilIdle();

    EXPECT_EQ(lobby.address_ip, "192.0.2.17");
    EXPECT_EQ(lobby.VersionInetNow, "3");
    // The avatar number picks the picture: 1 and 2 are kept, while 7 is out of the lobby's range
    // and falls back to 0.
    const std::vector<MessageRow> general = {Welcome(0), ChatRow(1, "Bob: hi", lobby.F),
                                             ChatRow(2, "Ann: x" + kSemi + "y", lobby.L),
                                             ChatRow(0, "Cy: z", lobby.F)};
    EXPECT_EQ(MessageRows(lobby._ChatContent), general);
    // Dan's message went out with id 6, which belongs to channel 1. Start-up fetches the general
    // channel alone, so this list has not even a welcome row.
    EXPECT_EQ(MessageRows(lobby._ChatContentEN), std::vector<MessageRow>{});
    EXPECT_EQ(UserRows(lobby._ChatUserContent), (std::vector<std::string>{"Ann", "Guest_42"}));
    for (GameObject* row : LiveChildren(lobby._ChatUserContent))
        EXPECT_EQ(row->GetComponent<Image>()->color, lobby.B);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(lobby.Btn_chats[k]->GetComponent<Image>()->color,
                  lobby.btn_color[k == 0 ? 0 : 1]);
}

TEST_F(LobbyWebServiceTest, SelectingChannelTwoListsIdsSevenAndEight) {
    ASSERT_TRUE(service.Running());
    Say(9, "Ива", 3, "Привет");
    Say(3, "Bob", 1, "general only");
    Look(8, "Ann");
    lobby.NickName = "Ива";
    // Fills the general channel first; otherwise the later check that its rows are gone would pass
    // without proving anything.
    lobby.StartCoroutine(lobby.Upload(1));
    RunUntilIdle();

    lobby.MainChat(2);
    // Channel 2 gives 3*2+1 = 7 for messages and 3*2+2 = 8 for users.
    EXPECT_EQ(lobby.selected_chatID, 7);
    EXPECT_EQ(lobby.selected_userID, 8);
    // Checked before any frame runs: the panels switch at once and do not wait for the service's
    // answer.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(lobby.Chats[k]->activeSelf(), k == 2) << k;
    RunUntilIdle();

    EXPECT_EQ(MessageRows(lobby._ChatContentRU),
              (std::vector<MessageRow>{Welcome(2), ChatRow(3, "Ива: Привет", lobby.F)}));
    EXPECT_EQ(MessageRows(lobby._ChatContent), std::vector<MessageRow>{});  // every row rebuilt
    EXPECT_EQ(UserRows(lobby._ChatUserContentRU), (std::vector<std::string>{"Ann", "Ива"}));
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(lobby.Btn_chats[k]->GetComponent<Image>()->color,
                  lobby.btn_color[k == 2 ? 0 : 1]);

    // Other values select nothing.
    for (int chat : {-1, 5, 7}) {
        lobby.MainChat(chat);
        // RunUntilIdle has left no routine running, so a count of zero means this call started no
        // request. The values sit just below and just above the range 0 to 4, and 7 is a
        // message-list id rather than a channel.
        EXPECT_EQ(engine.routines().count(), 0u) << chat;
        EXPECT_EQ(lobby.selected_chatID, 7) << chat;
        EXPECT_TRUE(lobby.Chats[2]->activeSelf()) << chat;
    }
}

TEST_F(LobbyWebServiceTest, UserListsGoUnderTheirChannel) {
    ASSERT_TRUE(service.Running());
    struct Case {
        int id;
        Ref<GameObject> MainMenuMultuplayeers::*parent;
    };
    const std::vector<Case> cases = {
        {2, &MainMenuMultuplayeers::_ChatUserContent},
        {5, &MainMenuMultuplayeers::_ChatUserContentEN},
        {8, &MainMenuMultuplayeers::_ChatUserContentRU},
        {11, &MainMenuMultuplayeers::_ChatUserContentKR},
        {14, &MainMenuMultuplayeers::_ChatUserContentJP},
    };
    const std::string nick = "A&B C=1";  // survives the query string as one nickname
    for (const Case& c : cases) {
        lobby.StartCoroutine(lobby.Users_all(c.id, nick));
        RunUntilIdle();
        // Looks at all five lists after every request, so the nickname from the previous case must
        // also have gone from its old list.
        for (int k = 0; k < 5; ++k) {
            const auto& parent = lobby.*MainMenuMultuplayeers::FieldsOf(k).users;
            // Compares the addresses of the fields, not their contents, to tell whether channel k
            // is the one this case expects.
            const bool mine = &parent == &(lobby.*c.parent);
            EXPECT_EQ(UserRows(parent),
                      mine ? std::vector<std::string>{nick} : std::vector<std::string>{})
                << "id " << c.id << " channel " << k;
        }
    }
}

TEST_F(LobbyWebServiceTest, KoreanSendClearsItsInputAndShowsItsRows) {
    ASSERT_TRUE(service.Running());
    Say(12, "Ann", 1, "먼저");
    Prefs::SetInt("ava", 2);
    lobby.NickName = "Bob";
    Field(lobby.Chat_TextKR).SetText("안녕 & a;b");
    // A text in the general input shows that the send id chooses which input is read and cleared.
    Field(lobby.Chat_Text).SetText("not sent");

    lobby.SendChatText(12);
    RunUntilIdle();

    EXPECT_EQ(Field(lobby.Chat_TextKR).text(), "");
    EXPECT_EQ(Field(lobby.Chat_Text).text(), "not sent");
    EXPECT_EQ(MessageRows(lobby._ChatContentKR),
              (std::vector<MessageRow>{Welcome(3), ChatRow(1, "Ann: 먼저", lobby.F),
                                       ChatRow(2, "Bob: 안녕 & a" + kSemi + "b", lobby.L)}));
    for (int k : {0, 1, 2, 4})  // a welcome row in each of the other channels
        EXPECT_EQ(MessageRows(lobby.*MainMenuMultuplayeers::FieldsOf(k).messages),
                  std::vector<MessageRow>{Welcome(k)})
            << k;
    // Asks the service itself, with channel 3's message id 3*3+1 = 10, to show that the message
    // was stored: each entry is an avatar, a semicolon, the text and another semicolon.
    EXPECT_EQ(Post(service.Url("?chat=10")).body, "1;Ann: 먼저;2;Bob: 안녕 & a" + kSemi + "b;");
}

// The answer to a send takes out of the input only what went out: keys the player typed
// while it was on its way stay, and a text typed in its place is left alone.
TEST_F(LobbyWebServiceTest, ASendsAnswerClearsOnlyWhatWasSent) {
    ASSERT_TRUE(service.Running());
    lobby.NickName = "Bob";
    // "hello" is what is sent each time. It is cut from the front of "hello, and more", leaving ",
    // and more"; "bye" does not begin with it and stays whole.
    const struct {
        const char* meanwhile;  // the input when the answer comes
        const char* left;
    } cases[] = {{"hello", ""}, {"hello, and more", ", and more"}, {"bye", "bye"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        Field(lobby.Chat_Text).SetText("hello");
        lobby.SendChatText(3);
        // No frame has run since the send, so its answer cannot have been handled yet and this
        // stands for typing in the meantime.
        Field(lobby.Chat_Text).SetText(c.meanwhile);
        RunUntilIdle();
        EXPECT_EQ(Field(lobby.Chat_Text).text(), c.left);
        // Earlier cases leave their own "Bob: hello" in the channel, so only the last row is
        // looked at.
        EXPECT_EQ(MessageRows(lobby._ChatContent).back().text, "Bob: hello");
    }
}

TEST_F(LobbyWebServiceTest, LikeButtonShowsTheCountAsAnswered) {
    ASSERT_TRUE(service.Running());
    GameObject& menuObject = engine.scene().CreateObject("MainMenu");
    auto& menu = menuObject.AddComponent<MainMenu>();
    // The answer is written into this Text, so it must be set before Insta is called.
    menu.insta = &engine.scene().CreateObject("insta", &menuObject).AddComponent<Text>();
    menu.Insta();
    RunUntilIdle();
    EXPECT_EQ(menu.insta->text, "1");
    menu.Insta();
    RunUntilIdle();
    EXPECT_EQ(menu.insta->text, "2");
}

TEST_F(LobbyWebServiceTest, PollFetchesTheSelectedChannelEveryThreeSeconds) {
    ASSERT_TRUE(service.Running());
    // PollChat needs a call every frame to add up its time; this component makes that call from
    // Update.
    struct Poller : Component {
        Ref<MainMenuMultuplayeers> lobby;
        void Update() override { lobby.Call(&MainMenuMultuplayeers::PollChat); }
    };
    engine.scene().CreateObject("poller").AddComponent<Poller>().lobby = &lobby;
    // The ids are set directly because MainChat would start requests of its own and spoil the
    // routine counts below.
    lobby.selected_chatID = 4;
    lobby.selected_userID = 5;
    lobby.NickName = "Eve";
    Say(6, "Dan", 1, "hello");

    for (int i = 0; i < 29; ++i) engine.Step(0.1f);  // 2.9 s: no poll yet
    EXPECT_EQ(engine.routines().count(), 0u);
    // Goes to about 3.1 s rather than exactly 3, where rounding in the summed 0.1 steps could fall
    // on either side of the limit.
    engine.Step(0.2f);  // past 3 s: both lists are asked for in this frame
    EXPECT_EQ(engine.routines().count(), 2u);
    // The timer restarts from zero; the 0.1 s beyond the limit is not carried over.
    EXPECT_EQ(lobby.update_chat, 0.0f);
    RunUntilIdle();

    EXPECT_EQ(MessageRows(lobby._ChatContentEN),
              (std::vector<MessageRow>{Welcome(1), ChatRow(1, "Dan: hello", lobby.F)}));
    EXPECT_EQ(UserRows(lobby._ChatUserContentEN), std::vector<std::string>{"Eve"});
}

TEST_F(LobbyWebServiceTest, FailedRequestsChangeNothingAndSayWhy) {
    ASSERT_TRUE(service.Running());
    Say(3, "Bob", 1, "kept");
    lobby.StartWebRequests();
    RunUntilIdle();
    GameObject& menuObject = engine.scene().CreateObject("MainMenu");
    auto& menu = menuObject.AddComponent<MainMenu>();
    menu.insta = &engine.scene().CreateObject("insta", &menuObject).AddComponent<Text>();
    menu.insta->text = "7";
    Field(lobby.Chat_Text).SetText("unsent");
    // Marker values no answer would give, so any write by a failed routine shows up.
    lobby.address_ip = "kept-address";
    lobby.VersionInetNow = "kept-version";
    const auto rows = MessageRows(lobby._ChatContent);
    const auto users = UserRows(lobby._ChatUserContent);
    // The welcome row and Bob's message. Without them the later comparisons could be between empty
    // lists.
    ASSERT_EQ(rows.size(), 2u);

    struct Case {
        const char* routine;
        std::function<void()> start;
    };
    // Each name is also the prefix its routine must put on its log line. A successful MainChat(1)
    // would clear the general rows, so finding them intact shows that a failed fetch removes
    // nothing.
    const std::vector<Case> cases = {
        {"TakeIpAdress", [&] { lobby.StartCoroutine(lobby.TakeIpAdress()); }},
        {"TakeVersion", [&] { lobby.StartCoroutine(lobby.TakeVersion()); }},
        {"Upload", [&] { lobby.MainChat(1); }},  // the channel's lists fail too
        {"Users_all", [&] { lobby.StartCoroutine(lobby.Users_all(2, "Bob")); }},
        {"SendChat", [&] { lobby.SendChatText(3); }},
        {"AddLike", [&] { menu.Insta(); }},
    };
    auto unchanged = [&](const char* what) {
        EXPECT_EQ(lobby.address_ip, "kept-address") << what;
        EXPECT_EQ(lobby.VersionInetNow, "kept-version") << what;
        EXPECT_EQ(MessageRows(lobby._ChatContent), rows) << what;
        EXPECT_EQ(UserRows(lobby._ChatUserContent), users) << what;
        EXPECT_EQ(Field(lobby.Chat_Text).text(), "unsent") << what;
        EXPECT_EQ(menu.insta->text, "7") << what;
    };

    // A refused request (414: a 10 KB message) shows nothing and keeps the input. The
    // canvas's input holds 200 characters and 500 bytes; lift that to reach the service's
    // limit.
    {
        Log::Capture log;
        // The limits must be lifted before SetText, or the 10240 characters would not all get in.
        Field(lobby.Chat_Text).characterLimit = 0;
        Field(lobby.Chat_Text).byteLimit = 0;
        Field(lobby.Chat_Text).SetText(std::string(10 * 1024, 'a'));
        lobby.SendChatText(3);
        RunUntilIdle();
        EXPECT_EQ(Field(lobby.Chat_Text).text(), std::string(10 * 1024, 'a'));
        EXPECT_TRUE(log.Contains("SendChat: HTTP/1.1 414"))
            << ::testing::PrintToString(log.lines());
        // `unchanged` expects this text in the input, so it is put back before the call.
        Field(lobby.Chat_Text).SetText("unsent");
        unchanged("414");
    }

    // Has to follow the 414 case, which needs a live service. Waiting for the process to end makes
    // sure that no request below can still be answered.
    ASSERT_NE(service.SignalAndWait(SIGKILL), -1);
    for (const Case& c : cases) {
        // A new capture for each case keeps an earlier routine's message from counting for this
        // one.
        Log::Capture log;
        c.start();
        RunUntilIdle();
        unchanged(c.routine);
        const std::string prefix = std::string(c.routine) + ": ";
        bool said = false;
        // `rfind` with position 0 tests whether the line starts with the prefix. The line must
        // also be longer, so a bare "AddLike: " without a reason does not count.
        for (const std::string& line : log.lines())
            said |= line.rfind(prefix, 0) == 0 && line.size() > prefix.size();
        EXPECT_TRUE(said) << c.routine << ": " << ::testing::PrintToString(log.lines());
    }
}

}  // namespace
}  // namespace drav::test
