#pragma once

#include "content/game/register_game.h"
#include "content/lobby/lobby_chat_canvas.h"
#include "content/online/multiplayers_scene.h"
#include "online/main_menu_multuplayeers.h"
#include "online/web_service_request.h"
#include "platform/input/input.h"
#include "platform/net/network_service.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/web/web_service.h"
#include "tests/net/server_process.h"
#include "tests/store/store_test_support.h"
#include "tests/support/service_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace drav::test {

/// The two services the lobby talks to: a real room server and a real web service, both
/// child processes on loopback.
struct LobbyServers {
    /// `version` is what the web service reports; `roomArgs` go to the room server.
    /// The peers of a test are stepped by one thread, so while one builds a scene the others
    /// are not serviced at all; the room server waits longer than its usual 5-10 s for an
    /// unanswering peer, which that gap can outlast on a loaded machine.
    explicit LobbyServers(const std::string& version = "3",
                          const std::vector<std::string>& roomArgs = {})
        : room(WithPeerTimeout(roomArgs)),
          web({"--db", db.Path("chat.db"), "--master-address", "127.0.0.1", "--version", version}) {
    }
    static std::vector<std::string> WithPeerTimeout(std::vector<std::string> args) {
        args.insert(args.begin(), {"--peer-timeout-ms", "30000"});
        return args;
    }
    net::test::ServerProcess room;
    webservice::testing::TempDir db;
    webservice::testing::ServiceProcess web;
};

/// One player's game: a whole engine with its own settings store, the start-up scene (0),
/// the menu scene (1) holding the lobby canvas with its panel shown, and "MultiPlayers".
/// Every call makes this engine the current one first.
class LobbyPeer {
  public:
    /// `nick` is stored as "NickName" unless empty; `roomPort` is where the client connects.
    LobbyPeer(std::uint16_t roomPort, const std::string& webBase, const std::string& nick) {
        unsetenv(kWebServiceBaseEnv);
        engine->Service<PrefsService>().Open(data.Path() / "prefs");
        Prefs::SetString(kWebServiceBaseKey, webBase);
        if (!nick.empty()) Prefs::SetString("NickName", nick);
        net::NetSettings settings;
        settings.port = roomPort;
        engine->Service<NetworkService>().Configure(settings);
        content::RegisterGame(*engine);
        // The start-up and menu scenes stand in small: an empty start and the lobby alone.
        engine->scenes().Register(0, "Start", [](Scene&) {});
        engine->scenes().Register(1, "Menu", [](Scene& s) { content::BuildLobbyChatCanvas(s); });
        engine->scenes().LoadSceneNow(1);
        engine->SetInputBackend(&fingers);
    }
    LobbyPeer(const LobbyServers& servers, const std::string& nick)
        : LobbyPeer(servers.room.Port(), servers.web.Url("", "/"), nick) {}

    Engine& Use() {
        engine->MakeCurrent();
        return *engine;
    }
    /// The lobby of the menu scene, or null in another scene.
    MainMenuMultuplayeers* lobby() {
        return Use().scene().FindObjectOfType<MainMenuMultuplayeers>(true);
    }
    net::NetClient& net() { return Use().Service<NetworkService>().client(); }
    Scene& scene() { return Use().scene(); }
    void Frame(float frameTime) {
        Use();
        engine->Service<WebService>().client().WaitForActivity(std::chrono::milliseconds(1));
        engine->Step(frameTime);
    }

    /// Taps the middle of `widget` with one finger, once the layout of new rows is done.
    void Tap(GameObject& widget) {
        Frame(0.02f);
        const Vector2 at = widget.GetComponent<RectTransform>()->ScreenRect().center();
        fingers.Press(0, at);
        Frame(0.02f);
        fingers.Release(0);
        Frame(0.02f);
    }

    TempDir data;
    ScriptedInput fingers;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

/// Steps every peer by `frameTime` until `done` holds; false after about 5 s of real time.
inline bool RunUntil(const std::vector<LobbyPeer*>& peers, const std::function<bool()>& done,
                     float frameTime = 0.02f) {
    for (int i = 0; i < 2500; ++i) {
        for (LobbyPeer* p : peers) p->Frame(frameTime);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

/// Steps every peer `frames` times by `frameTime`.
inline void RunFrames(const std::vector<LobbyPeer*>& peers, int frames, float frameTime) {
    for (int i = 0; i < frames; ++i)
        for (LobbyPeer* p : peers) p->Frame(frameTime);
}

/// The InputField on an input object.
inline InputField& Input(const Ref<GameObject>& obj) {
    return *obj.get()->GetComponent<InputField>();
}

/// The lobby is joined with a matching version.
inline bool Joined(LobbyPeer& p) { return p.lobby() && p.lobby()->IsConnect && p.net().InLobby(); }

/// Opens every peer's lobby the way the menu does (the panel shown for a frame, then
/// ConnectedMyServer) and waits until all have joined it.
inline void JoinLobbies(const std::vector<LobbyPeer*>& peers) {
    RunFrames(peers, 1, 0.02f);
    for (LobbyPeer* p : peers) p->lobby()->ConnectedMyServer();
    ASSERT_TRUE(RunUntil(peers, [&] {
        for (LobbyPeer* p : peers)
            if (!Joined(*p)) return false;
        return true;
    }));
}

/// `host` creates the listed room `name` and waits until it is in it.
inline void HostRoom(LobbyPeer& host, const std::vector<LobbyPeer*>& peers,
                     const std::string& name) {
    Input(host.lobby()->N_room).SetText(name);
    host.lobby()->CreateRoom();
    ASSERT_TRUE(RunUntil(peers, [&] { return host.net().InRoom(); }));
}

/// The label of ServerBtn entry `i` (its own Text or its child "Text").
inline std::string EntryText(MainMenuMultuplayeers& lobby, int i) {
    GameObject* obj = lobby.ServerBtn.at(i).get();
    if (!obj) return "<none>";
    if (auto* t = obj->GetComponent<Text>()) return t->text;
    Transform* child = obj->transform().Find("Text");
    auto* t = child ? child->gameObject().GetComponent<Text>() : nullptr;
    return t ? t->text : "<no label>";
}

/// Which ServerBtn entries 1 to 11 are shown, as "1 2 3" (entry 10 sits inside 9).
inline std::string ShownEntries(MainMenuMultuplayeers& lobby) {
    std::string out;
    for (int i = 1; i < static_cast<int>(lobby.ServerBtn.size()); ++i)
        if (i != 10 && lobby.ServerBtn[i]->activeSelf())
            out += (out.empty() ? "" : " ") + std::to_string(i);
    return out;
}

/// The texts of the rows tagged `tag` that stay after this frame, in creation order.
inline std::vector<std::string> RowTexts(Scene& scene, const std::string& tag) {
    std::vector<std::string> out;
    for (GameObject* row : scene.objects()) {
        if (row->tag != tag || row->destroyRequested()) continue;
        Transform* t = row->transform().Find("Text");
        auto* label = t ? t->gameObject().GetComponent<Text>() : nullptr;
        out.push_back(label ? label->text : "<no label>");
    }
    return out;
}

}  // namespace drav::test
