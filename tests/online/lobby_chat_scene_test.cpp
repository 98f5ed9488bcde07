// The lobby chat as a player meets it: the fixture canvas on screen, fed by the real
// `webservice` process, operated with taps and typing.
#include "tests/online/online_fixture.h"
#include "tests/support/http_client.h"

#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace drav::test {
namespace {

using webservice::testing::Post;

class LobbyChatSceneTest : public LobbyChatTest {
  protected:
    LobbyChatSceneTest() {
        UseWebService(service);
        engine.SetInputBackend(&fingers);
    }

    /// Taps the middle of `widget` with one finger.
    void Tap(GameObject& widget) {
        const Vector2 at = widget.GetComponent<RectTransform>()->ScreenRect().center();
        fingers.Press(0, at);
        engine.Step(0.01f);
        fingers.Release(0);
        engine.Step(0.01f);
    }

    /// The texts of the labels drawn on screen, back to front.
    std::vector<std::string> DrawnTexts() {
        std::vector<std::string> out;
        for (Graphic* g : engine.Service<UiSystem>().DrawOrder())
            if (auto* label = dynamic_cast<Text*>(g)) out.push_back(label->text);
        return out;
    }
    bool Drawn(const std::string& text) {
        const auto texts = DrawnTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    ServiceProcess service{{"--db", DataFile("chat.db")}};
    ScriptedInput fingers;
};

TEST_F(LobbyChatSceneTest, ShowsTheServersRowsAndSendsFromTheKoreanTab) {
    ASSERT_TRUE(service.Running());
    ASSERT_EQ(Post(service.Url("?chat=3&nick=Ann&ava=1&message=first")).status, 200);
    ASSERT_EQ(Post(service.Url("?chat=12&nick=Min&ava=3&message=%EC%95%88%EB%85%95")).status, 200);
    lobby.NickName = "Guest_7";

    lobby.StartWebRequests();
    RunUntilIdle();
    EXPECT_TRUE(Drawn(kWelcomeEnglish));
    EXPECT_TRUE(Drawn("Ann: first"));
    EXPECT_TRUE(Drawn("Guest_7"));  // the user list names this player
    EXPECT_FALSE(Drawn("Min: 안녕"));

    Tap(*lobby.Btn_chats[3].get());
    RunUntilIdle();
    EXPECT_FALSE(lobby.Chats[0]->activeSelf());
    EXPECT_TRUE(lobby.Chats[3]->activeSelf());
    EXPECT_TRUE(Drawn("Min: 안녕"));
    EXPECT_TRUE(Drawn(std::string(MainMenuMultuplayeers::WelcomeText(3))));
    EXPECT_FALSE(Drawn("Ann: first"));
    EXPECT_EQ(lobby.Btn_chats[3]->GetComponent<Image>()->color, lobby.btn_color[0]);

    Tap(*lobby.Chat_TextKR.get());
    fingers.Type("hello");
    engine.Step(0.01f);
    EXPECT_TRUE(Drawn("hello"));  // the input shows what is typed
    Tap(lobby.Chats[3]->transform().Find("Send")->gameObject());
    RunUntilIdle();
    EXPECT_EQ(Field(lobby.Chat_TextKR).text(), "");
    EXPECT_TRUE(Drawn("Guest_7: hello"));
    EXPECT_EQ(MessageRows(lobby._ChatContentKR).size(), 3u);  // welcome, Min, this player
}

// A quick typist's last keys land in the same frame as the tap on Send: the message goes
// out whole, and the field is empty again.
TEST_F(LobbyChatSceneTest, KeysTypedInTheFrameOfTheSendTapAreSent) {
    ASSERT_TRUE(service.Running());
    lobby.NickName = "Guest_7";
    lobby.StartWebRequests();
    RunUntilIdle();
    Tap(*lobby.Chat_Text.get());
    for (const char* keys : {"sec", "ond mes"}) {
        fingers.Type(keys);
        engine.Step(0.01f);
    }
    GameObject& send = lobby.Chats[0]->transform().Find("Send")->gameObject();
    fingers.Type("sage");
    fingers.Press(0, send.GetComponent<RectTransform>()->ScreenRect().center());
    engine.Step(0.01f);
    fingers.Release(0);
    engine.Step(0.01f);
    RunUntilIdle();
    EXPECT_TRUE(Drawn("Guest_7: second message"));
    EXPECT_FALSE(Drawn("Guest_7: second mes"));
    EXPECT_EQ(Field(lobby.Chat_Text).text(), "");
}

// The nickname's save button keeps the name in use when the field is empty or blank.
TEST_F(LobbyChatSceneTest, AnEmptyNicknameIsNotSaved) {
    Prefs::SetString("NickName", "Ann");
    lobby.NickName = "Ann";
    GameObject& save = lobby.InputNickName->transform().parent()->Find("Save")->gameObject();
    for (const char* typed : {"", "   ", "Bo"}) {
        SCOPED_TRACE(std::string("\"") + typed + "\"");
        Field(lobby.InputNickName).SetText(typed);
        Tap(save);
        const std::string expected = std::string(typed) == "Bo" ? "Bo" : "Ann";
        EXPECT_EQ(Prefs::GetString("NickName"), expected);
        EXPECT_EQ(lobby.NickName, expected);
        EXPECT_EQ(Field(lobby.InputNickName).text(), expected);
    }
}

}  // namespace
}  // namespace drav::test
