#pragma once

#include "content/game/register_game.h"
#include "content/lobby/lobby_chat_canvas.h"
#include "online/main_menu_multuplayeers.h"
#include "online/web_service_request.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/web/web_service.h"
#include "tests/store/store_test_support.h"
#include "tests/support/service_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace drav::test {

using webservice::testing::ServiceProcess;

/// U+037E, which a ";" in player text becomes at the web service.
inline const std::string kSemi = "\xCD\xBE";

/// The English welcome row, exactly as every player sees it.
inline const std::string kWelcomeEnglish =
    "Welcome to DRAV-617 Vesk 3's online chat.\nDear player, my server is in alpha "
    "version(0.2a) and its availability is limited.Bugs and crashes are possible.\nThank "
    "you very much for your support.";

/// What a message row shows.
struct MessageRow {
    std::string avatar;  ///< sprite name of the "Ava" image
    std::string text;
    Color colour;
    bool operator==(const MessageRow&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const MessageRow& r) {
    return os << "{" << r.avatar << ", \"" << r.text << "\", (" << r.colour.r << "," << r.colour.g
              << "," << r.colour.b << ")}";
}

/// The label text of `row`'s child "Text".
inline std::string RowText(GameObject& row) {
    Transform* t = row.transform().Find("Text");
    Text* label = t ? t->gameObject().GetComponent<Text>() : nullptr;
    return label ? label->text : "<no label>";
}

/// The rows under `parent` that stay after this frame, in order.
inline std::vector<GameObject*> LiveChildren(const Ref<GameObject>& parent) {
    std::vector<GameObject*> out;
    GameObject* p = parent.get();
    if (!p) return out;
    for (int i = 0; i < p->transform().childCount(); ++i) {
        GameObject& child = p->transform().GetChild(i)->gameObject();
        if (!child.destroyRequested()) out.push_back(&child);
    }
    return out;
}

inline std::vector<MessageRow> MessageRows(const Ref<GameObject>& parent) {
    std::vector<MessageRow> out;
    for (GameObject* row : LiveChildren(parent)) {
        Transform* ava = row->transform().Find("Ava");
        Image* picture = ava ? ava->gameObject().GetComponent<Image>() : nullptr;
        out.push_back({picture ? picture->sprite.name : "<no avatar>", RowText(*row),
                       row->GetComponent<Image>()->color});
    }
    return out;
}

/// The nickname of each user row under `parent`, in order.
inline std::vector<std::string> UserRows(const Ref<GameObject>& parent) {
    std::vector<std::string> out;
    for (GameObject* row : LiveChildren(parent)) out.push_back(RowText(*row));
    return out;
}

/// The message row with avatar picture `avatar`, as the fixture canvas names them.
inline MessageRow ChatRow(int avatar, const std::string& text, Color colour) {
    return {"chat_ava_" + std::to_string(avatar), text, colour};
}

/// The InputField on a message input object.
inline InputField& Field(const Ref<GameObject>& field) {
    return *field.get()->GetComponent<InputField>();
}

/// An engine with a settings store in a temporary folder and the lobby chat canvas built
/// in its scene; the web service's base address is whatever the test points it at.
class LobbyChatTest : public ::testing::Test {
  protected:
    LobbyChatTest() {
        unsetenv(kWebServiceBaseEnv);  // the stored address decides in these tests
        engine.Service<PrefsService>().Open(data.Path() / "prefs");
        content::RegisterGame(engine);
        // These cases drive the web routines by hand: the lobby's own start, frame step
        // and connection stay off.
        lobby.SetEnabled(false);
    }

    /// A file in this test's temporary folder.
    std::string DataFile(const char* name) const { return (data.Path() / name).string(); }

    /// Sends the game's web requests to `base` ("http://127.0.0.1:PORT/").
    void UseWebService(const std::string& base) { Prefs::SetString(kWebServiceBaseKey, base); }
    void UseWebService(const ServiceProcess& service) { UseWebService(service.Url("", "/")); }

    /// Steps 10-ms frames until no routine waits any more; bounded to about 10 s.
    void RunUntilIdle() {
        auto& client = engine.Service<WebService>().client();
        for (int i = 0; i < 2000 && engine.routines().count() > 0; ++i) {
            client.WaitForActivity(std::chrono::milliseconds(5));
            engine.Step(0.01f);
        }
        ASSERT_EQ(engine.routines().count(), 0u) << "a web routine never finished";
        engine.Step(0.01f);  // rows removed by the last answer are gone after a frame
    }

    TempDir data;
    Engine engine;
    MainMenuMultuplayeers& lobby = content::BuildLobbyChatCanvas(engine.scene());
};

}  // namespace drav::test
