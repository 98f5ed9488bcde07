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

#include <memory>
#include <string>

// One game peer of the online tests and measurements: a whole engine with a stand-in for
// the start-up scene and the real "MultiPlayers".
namespace drav::test {

/// One peer: an engine with the start-up scene stand-in and the online scene.
struct OnlinePeer {
    explicit OnlinePeer(const std::string& name) {
        engine->MakeCurrent();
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
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

}  // namespace drav::test
