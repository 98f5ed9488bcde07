#pragma once

#include "content/game/register_game.h"
#include "content/online/multiplayers_scene.h"
#include "core/ui_control.h"
#include "platform/net/net_view.h"
#include "platform/net/network_service.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/prefs.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// One game peer of the online tests and measurements: a whole engine with a stand-in for
// the start-up scene and the real "MultiPlayers".
namespace drav::test {

/// A fresh folder for one peer's settings store, removed with everything in it.
struct PeerDataDir {
    PeerDataDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "drav-peer-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~PeerDataDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    PeerDataDir(const PeerDataDir&) = delete;
    PeerDataDir& operator=(const PeerDataDir&) = delete;
    std::filesystem::path path;
};

/// One peer: an engine with its own settings store (the language stored under "Lang",
/// when given), the start-up scene stand-in and the online scene.
struct OnlinePeer {
    explicit OnlinePeer(const std::string& name, const std::string& lang = "") {
        engine->MakeCurrent();
        engine->Service<PrefsService>().Open(data.path);
        if (!lang.empty()) Prefs::SetString("Lang", lang);
        content::RegisterGame(*engine);
        // The start-up scene stands in small: an empty start.
        engine->scenes().Register(0, "Startup", [](Scene&) {});
        engine->scenes().LoadSceneNow(0);
        net().SetLocalPlayerName(name);
    }
    net::NetClient& net() {
        engine->MakeCurrent();
        return engine->Service<NetworkService>().client();
    }
    void Frame(float dt) {
        engine->MakeCurrent();
        engine->Step(dt);
    }
    Scene& scene() { return engine->scene(); }
    /// This peer's own player (locally owned), or null.
    GameObject* Mine() {
        engine->MakeCurrent();
        for (GameObject* p : scene().FindGameObjectsWithTag("Player"))
            if (auto* v = p->GetComponent<NetView>(); v && v->isMine()) return p;
        return nullptr;
    }
    /// The other peer's player as copied here, or null.
    GameObject* Other() {
        engine->MakeCurrent();
        for (GameObject* p : scene().FindGameObjectsWithTag("Player"))
            if (auto* v = p->GetComponent<NetView>(); v && !v->isMine()) return p;
        return nullptr;
    }
    static UIControl* HubOf(GameObject* player) {
        Transform* ui = player ? player->transform().Find("UI") : nullptr;
        return ui ? ui->gameObject().GetComponent<UIControl>() : nullptr;
    }
    PeerDataDir data;  // outlives the engine, which closes its store first
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

}  // namespace drav::test
