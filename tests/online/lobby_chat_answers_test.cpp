// The requests the lobby and the menu send, byte for byte, and how the lobby reads answers of
// shapes our own service never gives (no closing ";", an odd field out, bad avatar numbers,
// a version with a line break), from a small HTTP server on loopback that answers a set text.
#include "menu/main_menu.h"
#include "tests/online/online_fixture.h"
#include "tests/web/local_http_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace drav::test {
namespace {

/// A loopback server that answers every post to /drav617.php with `answer` and keeps
/// what it was sent.
class AnsweringServer {
  public:
    AnsweringServer() {
        server_.Routes().Post("/drav617.php",
                              [this](const httplib::Request& req, httplib::Response& res) {
                                  std::lock_guard lock(mutex_);
                                  received_.push_back(req.target + " " + req.body);
                                  res.set_content(answer_, "text/plain");
                              });
        // One request per connection: the engine's client keeps none open that would hold
        // up the server's stop.
        server_.Routes().set_keep_alive_max_count(1);
        server_.Start();
    }
    void Answer(std::string text) {
        std::lock_guard lock(mutex_);
        answer_ = std::move(text);
    }
    /// Every request so far as "target body", oldest first; clears the list.
    std::vector<std::string> TakeReceived() {
        std::lock_guard lock(mutex_);
        return std::exchange(received_, {});
    }
    std::string Base() const { return server_.Url("/"); }

  private:
    LocalHttpServer server_;
    std::mutex mutex_;
    std::string answer_;
    std::vector<std::string> received_;
};

class LobbyChatAnswersTest : public LobbyChatTest {
  protected:
    LobbyChatAnswersTest() { UseWebService(server.Base()); }

    AnsweringServer server;
};

TEST_F(LobbyChatAnswersTest, RequestsAreSentExactly) {
    lobby.NickName = "A B&C";
    Field(lobby.Chat_TextKR).SetText("안 ;=");
    GameObject& menuObject = engine.scene().CreateObject("MainMenu");
    auto& menu = menuObject.AddComponent<MainMenu>();
    engine.Step(0.0f);  // the menu's start draws its own avatar; the lobby's is set after it
    Prefs::SetInt("ava", 2);

    struct Case {
        const char* what;
        std::function<void()> start;
        std::vector<std::string> sent;  // targets; every body is the game's one form field
    };
    const std::vector<Case> cases = {
        {"address", [&] { lobby.StartCoroutine(lobby.TakeIpAdress()); }, {"?ipadress=1"}},
        {"version", [&] { lobby.StartCoroutine(lobby.TakeVersion()); }, {"?version=1"}},
        {"like", [&] { menu.Insta(); }, {"?howlike_vk3=2"}},
        {"lobby creation",
         [&] { lobby.StartWebRequests(); },
         {"?chat=1", "?chat=2&nick=A%20B%26C", "?ipadress=1", "?version=1"}},
        {"channel 2", [&] { lobby.MainChat(2); }, {"?chat=7", "?chat=8&nick=A%20B%26C"}},
        {"Korean send",
         [&] { lobby.SendChatText(12); },
         {"?chat=12&nick=A%20B%26C&ava=2&message=%EC%95%88%20%3B%3D"}},
        {"send id of no channel",
         [&] { lobby.SendChatText(4); },
         {"?chat=4&nick=A%20B%26C&ava=2&message="}},
    };
    for (const Case& c : cases) {
        c.start();
        RunUntilIdle();
        std::vector<std::string> expected;
        for (const std::string& target : c.sent)
            expected.push_back("/drav617.php" + target + " myField=myData");
        std::vector<std::string> received = server.TakeReceived();
        std::sort(received.begin(), received.end());  // concurrent requests arrive in any order
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(received, expected) << c.what;
    }
}

TEST_F(LobbyChatAnswersTest, MessageAnswersOfEveryShape) {
    struct Case {
        const char* what;
        std::string answer;
        std::vector<MessageRow> rows;  // after the welcome row
    };
    const Color F = lobby.F, L = lobby.L;
    const std::vector<Case> cases = {
        {"trailing empty field ignored", "1;hi;", {ChatRow(1, "hi", F)}},
        {"odd field count, no closing separator", "1;hi;2", {ChatRow(1, "hi", F)}},
        {"even count, no closing separator",
         "1;hi;2;yo",
         {ChatRow(1, "hi", F), ChatRow(2, "yo", L)}},
        {"empty answer", "", {}},
        {"rows alternate",
         "0;a;1;b;2;c;3;d;",
         {ChatRow(0, "a", F), ChatRow(1, "b", L), ChatRow(2, "c", F), ChatRow(3, "d", L)}},
        {"bad avatars show avatar 0",
         "x;a;-1;b;4;c; 2;d;2.0;e;;f;99999999999999999999;g;+3;h;",
         {ChatRow(0, "a", F), ChatRow(0, "b", L), ChatRow(0, "c", F), ChatRow(0, "d", L),
          ChatRow(0, "e", F), ChatRow(0, "f", L), ChatRow(0, "g", F), ChatRow(0, "h", L)}},
        {"empty text", "3;;", {ChatRow(3, "", F)}},
    };
    const MessageRow welcome{"chat_ava_0", kWelcomeEnglish, F};
    for (const Case& c : cases) {
        server.Answer(c.answer);
        lobby.StartCoroutine(lobby.Upload(4));
        RunUntilIdle();
        std::vector<MessageRow> expected = {welcome};
        expected.insert(expected.end(), c.rows.begin(), c.rows.end());
        EXPECT_EQ(MessageRows(lobby._ChatContentEN), expected) << c.what;
        EXPECT_EQ(MessageRows(lobby._ChatContent), std::vector<MessageRow>{}) << c.what;
    }
}

TEST_F(LobbyChatAnswersTest, ListOfAnIdOutsideTheTableGoesToGeneralWithoutWelcome) {
    server.Answer("1;hi;");
    lobby.StartCoroutine(lobby.Upload(1));
    RunUntilIdle();
    lobby.StartCoroutine(lobby.Upload(4));  // tab 1 is now coloured as selected
    RunUntilIdle();
    lobby.StartCoroutine(lobby.Upload(3));
    RunUntilIdle();
    EXPECT_EQ(MessageRows(lobby._ChatContent), std::vector<MessageRow>{ChatRow(1, "hi", lobby.F)});
    EXPECT_EQ(MessageRows(lobby._ChatContentEN), std::vector<MessageRow>{});
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(lobby.Btn_chats[k]->GetComponent<Image>()->color,
                  lobby.btn_color[k == 1 ? 0 : 1]);
}

TEST_F(LobbyChatAnswersTest, UserAnswersOfEveryShape) {
    struct Case {
        std::string answer;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {"Bob;Ann;", {"Bob", "Ann"}},
        {"Bob;Ann", {"Bob"}},  // the last field is never a row
        {"", {}},
        {";;", {"", ""}},
    };
    for (const Case& c : cases) {
        server.Answer(c.answer);
        lobby.StartCoroutine(lobby.Users_all(11, "me"));
        RunUntilIdle();
        EXPECT_EQ(UserRows(lobby._ChatUserContentKR), c.rows) << c.answer;
    }
}

TEST_F(LobbyChatAnswersTest, VersionAndAddressAreKeptAsReceived) {
    // The lobby compares "3" with the version exactly: "3\n" must stay "3\n".
    for (const std::string answer : {"3", "3\n", " 3", "4", ""}) {
        server.Answer(answer);
        lobby.StartCoroutine(lobby.TakeVersion());
        lobby.StartCoroutine(lobby.TakeIpAdress());
        RunUntilIdle();
        EXPECT_EQ(lobby.VersionInetNow, answer);
        EXPECT_EQ(lobby.address_ip, answer);
    }
}

// Code points of a UTF-8 text; malformed bytes are skipped.
std::vector<char32_t> CodePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
        if (len == 0 || i + len > s.size()) {
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? b : b & (0x7F >> len);
        for (int k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

int CountIn(std::string_view s, char32_t lo, char32_t hi) {
    int n = 0;
    for (char32_t cp : CodePoints(s)) n += cp >= lo && cp <= hi;
    return n;
}

TEST_F(LobbyChatAnswersTest, WelcomeRowsSpeakTheChannelsLanguage) {
    server.Answer("");
    lobby.SendChatText(3);  // a send answer puts a welcome row in every channel
    RunUntilIdle();
    struct Script {
        char32_t lo, hi;
    };
    const Script cyrillic{0x0400, 0x04FF}, hangul{0xAC00, 0xD7A3}, kana{0x3040, 0x30FF};
    std::vector<std::string> welcome;
    for (int k = 0; k < 5; ++k) {
        const auto rows = MessageRows(lobby.*MainMenuMultuplayeers::FieldsOf(k).messages);
        ASSERT_EQ(rows.size(), 1u) << k;
        EXPECT_EQ(rows[0].avatar, "chat_ava_0");
        welcome.push_back(rows[0].text);
    }
    EXPECT_EQ(welcome[0], kWelcomeEnglish);
    EXPECT_EQ(welcome[1], kWelcomeEnglish);
    const std::vector<std::pair<int, Script>> native = {{2, cyrillic}, {3, hangul}, {4, kana}};
    for (const auto& [k, script] : native) {
        EXPECT_GT(CountIn(welcome[k], script.lo, script.hi), 20) << k;
        for (const auto& [other, otherScript] : native)
            if (other != k) {
                EXPECT_EQ(CountIn(welcome[k], otherScript.lo, otherScript.hi), 0) << k;
            }
        EXPECT_NE(welcome[k].find("DRAV-617 Vesk 3"), std::string::npos) << k;
        EXPECT_NE(welcome[k].find("(0.2a)"), std::string::npos) << k;
        EXPECT_EQ(std::count(welcome[k].begin(), welcome[k].end(), '\n'), 2) << k;
    }
}

}  // namespace
}  // namespace drav::test
