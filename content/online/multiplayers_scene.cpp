#include "content/online/multiplayers_scene.h"

#include "core/ui_control.h"
#include "online/game_manager_connect.h"
#include "platform/net/net_view.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"
#include "platform/ui/text_mesh.h"

#include <string>

namespace drav::content {

namespace {

// The networked player as the online scene needs it so far: who it is, its name label
// and the hub's pause button; movement, look and weapons come with the online player.
GameObject& BuildOnlinePlayer(Scene& scene) {
    GameObject& player = scene.CreateObject(std::string(kOnlinePlayerTemplate));
    player.tag = "Player";
    player.AddComponent<NetView>();
    GameObject& nick = scene.CreateObject("NickName", &player);
    nick.transform().SetLocalPosition({0, 2.2f, 0});
    GameObject& name = scene.CreateObject("Name", &nick);
    auto& label = name.AddComponent<TextMesh>();
    label.characterSize = 0.05f;
    GameObject& ui = scene.CreateObject("UI", &player);
    auto& hub = ui.AddComponent<UIControl>();
    hub.online = true;
    hub.SetEnabled(false);  // the online hub's frame step is not part of this player yet
    GameObject& pause = scene.CreateObject("Btn_Pause", &ui);
    pause.SetActive(false);
    hub.Btn_Pause = &pause;
    return player;
}

GameObject& BuildOnlineSpawner(Scene& scene) {
    GameObject& spawner = scene.CreateObject(std::string(kOnlineSpawnerTemplate));
    spawner.AddComponent<NetView>();
    return spawner;
}

void BuildMultiplayers(Scene& scene) {
    TemplateLibrary& templates = Engine::Current().templates();
    if (!templates.Has(kOnlinePlayerTemplate) || !templates.Has(kOnlineSpawnerTemplate))
        RegisterOnlineTemplates(templates);
    Scene::BuildScope scope(scene);
    GameObject& manager = scene.CreateObject("GameManager");
    auto& connect = manager.AddComponent<GameManagerConnect>();
    connect.PlayerTemplate = {std::string(kOnlinePlayerTemplate)};
    connect.EnemyCreator = {std::string(kOnlineSpawnerTemplate)};
}

}  // namespace

void RegisterOnlineTemplates(TemplateLibrary& library) {
    library.Register(std::string(kOnlinePlayerTemplate), BuildOnlinePlayer);
    library.Register(std::string(kOnlineSpawnerTemplate), BuildOnlineSpawner);
}

void RegisterMultiplayerScene(SceneManager& scenes) {
    scenes.Register(kMultiplayerBuildIndex, std::string(kMultiplayerScene), BuildMultiplayers);
}

}  // namespace drav::content
