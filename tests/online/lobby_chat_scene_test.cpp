// The lobby chat as a player meets it: the fixture canvas on screen, fed by the real
// `webservice` process, operated with taps and typing.
#include "tests/online/online_fixture.h"
#include "tests/support/http_client.h"

#include "platform/graphics/graphics_world.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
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

    // Sends are not rate-limited here: the cases fill a channel at once.
    ServiceProcess service{{"--db", DataFile("chat.db"), "--send-burst", "100"}};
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

// Every avatar number shows a picture of its own, made by the game.
TEST_F(LobbyChatSceneTest, EachAvatarNumberShowsAPictureOfItsOwn) {
    ASSERT_TRUE(service.Running());
    for (int ava = 0; ava < 4; ++ava)
        ASSERT_EQ(Post(service.Url("?chat=3&nick=P" + std::to_string(ava) +
                                   "&ava=" + std::to_string(ava) + "&message=hi"))
                      .status,
                  200);
    lobby.StartWebRequests();
    RunUntilIdle();
    const GraphicsWorld& pictures = engine.Service<GraphicsWorld>();
    std::set<const SpriteImage*> seen;
    for (const MessageRow& row : MessageRows(lobby._ChatContent)) {
        if (row.text.rfind("P", 0) != 0) continue;  // the welcome row
        auto picture = pictures.FindSprite(row.avatar);
        ASSERT_TRUE(picture) << row.avatar << " is no picture";
        seen.insert(picture.get());
    }
    EXPECT_EQ(seen.size(), 4u);
}

// A full channel opens on its newest message and follows new ones, the player's own
// included; scrolled up to older ones, it stays there until scrolled back down.
TEST_F(LobbyChatSceneTest, AFullChannelKeepsItsNewestMessageInView) {
    ASSERT_TRUE(service.Running());
    for (int n = 0; n < 30; ++n)
        ASSERT_EQ(Post(service.Url("?chat=3&nick=Ann&ava=1&message=m" + std::to_string(n))).status,
                  200);
    lobby.NickName = "Guest_7";
    lobby.StartWebRequests();
    RunUntilIdle();
    GameObject& view = lobby._ChatContent->transform().parent()->gameObject();  // "Messages"
    const Rect window = view.GetComponent<RectTransform>()->ScreenRect();
    auto inView = [&](const std::string& text) {
        for (GameObject* row : LiveChildren(lobby._ChatContent))
            if (RowText(*row) == text) {
                const Rect r = row->GetComponent<RectTransform>()->ScreenRect();
                return r.yMin() >= window.yMin() - 0.5f && r.yMax() <= window.yMax() + 0.5f;
            }
        return false;
    };
    EXPECT_TRUE(inView("Ann: m29"));
    EXPECT_FALSE(inView("Ann: m0"));

    Tap(*lobby.Chat_Text.get());
    fingers.Type("mine");
    engine.Step(0.01f);
    Tap(lobby.Chats[0]->transform().Find("Send")->gameObject());
    RunUntilIdle();
    EXPECT_TRUE(inView("Guest_7: mine"));

    // Up to the older messages with a finger, then a new message comes in.
    auto drag = [&](float dy) {
        Vector2 at = window.center();
        fingers.Press(1, at);
        engine.Step(0.01f);
        for (int i = 1; i <= 10; ++i) {
            fingers.MoveTo(1, at + Vector2{0, dy * static_cast<float>(i) / 10});
            engine.Step(0.01f);
        }
        fingers.Release(1);
        engine.Step(0.01f);
    };
    drag(-400);
    EXPECT_FALSE(inView("Guest_7: mine"));
    ASSERT_EQ(Post(service.Url("?chat=3&nick=Ann&ava=1&message=later")).status, 200);
    lobby.StartWebRequests();
    RunUntilIdle();
    EXPECT_FALSE(inView("Ann: later")) << "the view jumped away from what the player reads";
    drag(2000);
    ASSERT_EQ(Post(service.Url("?chat=3&nick=Ann&ava=1&message=last")).status, 200);
    lobby.StartWebRequests();
    RunUntilIdle();
    EXPECT_TRUE(inView("Ann: last"));
}

// The inputs take no more than the web service keeps, counted in bytes as it stores them:
// a long Korean message, and one with semicolons (each kept as a two-byte look-alike),
// go out whole, as the player saw them typed.
TEST_F(LobbyChatSceneTest, InputsHoldNoMoreThanTheServiceKeeps) {
    ASSERT_TRUE(service.Running());
    lobby.NickName = "Guest_7";
    lobby.StartWebRequests();
    RunUntilIdle();
    auto times = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    const std::string korean = times("한", 200);
    const struct {
        const char* what;
        std::string typed;
        std::size_t minShown;  // characters that fit
    } messages[] = {
        {"Korean", korean, 165},
        {"Korean and semicolons", times("한", 150) + times(";", 50), 175},
    };
    for (const auto& m : messages) {
        SCOPED_TRACE(m.what);
        Tap(*lobby.Chat_Text.get());
        fingers.Type(m.typed);
        engine.Step(0.01f);
        const std::string shown = Field(lobby.Chat_Text).text();
        ASSERT_EQ(m.typed.rfind(shown, 0), 0u) << "not a start of what was typed";
        std::string stored;
        for (char c : shown) stored += c == ';' ? kSemi : std::string(1, c);
        EXPECT_LE(stored.size(), 500u);
        std::size_t characters = 0;
        for (char c : shown) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        EXPECT_GE(characters, m.minShown);
        Tap(lobby.Chats[0]->transform().Find("Send")->gameObject());
        RunUntilIdle();
        EXPECT_TRUE(Drawn("Guest_7: " + stored)) << "the service cut the message short";
    }

    const struct {
        Ref<GameObject> field;
        std::string typed;
        std::size_t bytes;
    } names[] = {{lobby.InputNickName, korean, 32},
                 {lobby.InputNickName, times(";", 24), 32},
                 {lobby.N_room, korean, 64}};
    for (const auto& n : names) {
        Field(n.field).SetText(n.typed);
        const std::string kept = Field(n.field).text();
        std::size_t stored = kept.size();
        if (n.field == lobby.InputNickName)  // the web service's look-alikes
            stored += static_cast<std::size_t>(std::count(kept.begin(), kept.end(), ';'));
        EXPECT_LE(stored, n.bytes) << n.field->name << " " << kept;
        EXPECT_GE(stored, n.bytes - 2) << n.field->name << " " << kept;
        EXPECT_EQ(n.typed.rfind(kept, 0), 0u) << n.field->name << ": a character cut in half";
    }
}

}  // namespace
}  // namespace drav::test
