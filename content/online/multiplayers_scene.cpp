#include "content/online/multiplayers_scene.h"

#include "combat/weapon_ready.h"
#include "content/level/hud_parts.h"
#include "content/level/hud_sprites.h"
#include "content/level/level_hud.h"
#include "content/level/level_items.h"
#include "content/level/level_map.h"
#include "content/level/level_player.h"
#include "content/level/level_scene.h"
#include "content/level/scenery.h"
#include "content/missions/mission_parts.h"
#include "content/online/online_calls.h"
#include "content/templates/hit_effects.h"
#include "content/templates/inventory_resources.h"
#include "content/templates/inventory_window.h"
#include "content/templates/item_icons.h"
#include "content/templates/monster.h"
#include "content/templates/pickups.h"
#include "core/pause_dead.h"
#include "core/settings_game.h"
#include "core/ui_control.h"
#include "i18n/lang_text.h"
#include "i18n/language.h"
#include "i18n/language_table.h"
#include "inventory/show_description_online.h"
#include "monsters/enemu_create_online.h"
#include "online/game_manager_connect.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_world.h"
#include "platform/net/net_view.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"
#include "platform/ui/text.h"
#include "platform/ui/text_mesh.h"
#include "player/move_controller_online.h"
#include "player/view_controller_online.h"

#include <memory>
#include <string>

namespace drav::content {

namespace {

using namespace level;

// The name over the other player, in font pixels on the screen: as the HUD's small labels
// far off, no more than a heading up close.
constexpr struct { float min, max; } kNameLabelPixels{18, 34};

// The ground of the map, sampled once per process: every player copy walks on it.
const LevelGround& Ground() {
    static const std::unique_ptr<LevelGround> ground = std::make_unique<LevelGround>();
    return *ground;
}

// The player of online play: the level's player rig with the online movement and look,
// its own HUD with its own hub on the child "UI" (a remote player's is built too,
// but its movement hides it on this peer), its loadout and its name label.
GameObject& BuildOnlinePlayer(Scene& scene) {
    PlayerRig rig = BuildPlayerRig(scene, Ground(), true);
    GameObject& player = *rig.player;
    player.name = std::string(kOnlinePlayerTemplate);
    auto& view = player.AddComponent<NetView>();
    // The clouds keep above their player; they go with it.
    if (rig.sky) rig.sky->transform().SetParent(&player.transform(), true);

    LevelHud hud = BuildHud(scene, /*squad=*/false);  // no squad comes along online
    hud.ui->transform().SetParent(&player.transform(), false);
    UIControl& hub = *hud.hub;
    hub.online = true;
    hub.netView = view;
    WireHubToRig(hub, rig);
    WireControlsToHud(rig, hud);
    InventoryWindow inventory = BuildInventoryWindow(scene, *hud.ui, *hud.inventoryBtn);
    AddItemPointer(player, *rig.camera->GetComponent<Camera>(), inventory, *hud.actionBtn);
    if (hub.Btn_Pause) hub.Btn_Pause->SetActive(false);  // shown once both players are named
    // The death panel's button is labelled from the text table when it first shows, in the
    // language this peer's player chose (the scene's table has no panel of its own).
    if (hud.dieLabel) hud.dieLabel->gameObject().AddComponent<Lang_text>().text = 23;

    auto& move = *player.GetComponent<MoveController_Online>();
    move.netView = view;
    move.Pain = hub.Pain;
    move.MainCamera = rig.camera;
    // The player's own radar: monsters, ammunition and coins; no mission to guide it to.
    RadarParts radar = BuildRadarDisplay(scene, player, *hud.ui);
    move.Radar = radar.radar;
    if (Transform* line = radar.radar->transform().Find("Display/Radar_SweepLine"))
        move.RadarLine = &line->gameObject();
    if (Transform* ground = radar.radar->transform().Find("Radar_Ground"))
        move.RadarBG = &ground->gameObject();
    move.UI_btn_ready = hub.btn_ready;
    move.UI_btn_run = hud.run;
    move.UI_btn_switch = hub.btn_switch;
    move.ammo = hub.Ammo ? &hub.Ammo->gameObject() : nullptr;
    move.pulse = hub.Pulse;
    auto& look = *player.GetComponent<ViewController_Online>();
    look.netView_2 = view;

    auto& loadout = player.AddComponent<WeaponReady>();
    loadout.netView = view;
    loadout.UI = hud.ui;
    loadout.Weapons.assign(rig.hands.slots.begin(), rig.hands.slots.end());
    loadout.T_R.assign(rig.hands.T_R.begin(), rig.hands.T_R.end());
    loadout.T_R2.assign(rig.hands.T_R2.begin(), rig.hands.T_R2.end());
    loadout.T_L.assign(rig.hands.T_L.begin(), rig.hands.T_L.end());

    if (GameObject* downed = hub.DeadPause.get()) {
        auto& pause = downed->AddComponent<PauseDead>();
        pause.netView = view;
        pause.UIControl = hud.ui;
        pause.Player = &player;
        HudKit kit{scene};
        pause.text = &kit.Label("Timer", *downed, {anchor::kCentre, {0, -10}, {300, 90}}, "20", 64);
    }

    // The name label over the player's head, read from the other peer only.
    // About a fifth of a metre a line, centred a hand over the helmet; on the screen it keeps
    // between a readable size far off and a modest one up close, and off the thumbs' controls.
    GameObject& nick = scene.CreateObject("NickName", &player);
    nick.transform().SetLocalPosition({0, 1.15f, 0});
    GameObject& name = scene.CreateObject("Name", &nick);
    auto& label = name.AddComponent<TextMesh>();
    label.fontSize = 32;
    label.characterSize = 0.006f;
    label.anchor = TextAnchor::LowerCenter;
    label.alignment = TextMesh::Alignment::Center;
    label.minScreenSize = kNameLabelPixels.min;
    label.maxScreenSize = kNameLabelPixels.max;
    label.clearOfControls = true;
    auto& facing = nick.AddComponent<ShowDescriptionOnline>();
    facing.netView = view;
    facing.first = false;

    view.ObservedComponents = {&move, &look, &hub, &loadout, &facing};
    return player;
}

// The online spawner: created high above the camp, it comes down onto the ground.
GameObject& BuildOnlineSpawner(Scene& scene) {
    GameObject& spawner = scene.CreateObject(std::string(kOnlineSpawnerTemplate));
    spawner.AddComponent<NetView>();
    auto& create = spawner.AddComponent<EnemuCreateOnline>();
    create.MonsterOnline = {std::string(kMonsterOnlineTemplate)};
    // The camp is the players' way in: monsters come from the woods around it.
    create.distance_create_min = 20;
    create.distance_create_max = 600;
    return spawner;
}

void BuildMultiplayers(Scene& scene) {
    Engine& engine = Engine::Current();
    RegisterHudSprites(engine.Service<GraphicsWorld>());
    Scene::BuildScope scope(scene);

    // The text table first: its language is chosen before anyone reads it.
    auto& language = scene.CreateObject("Language").AddComponent<Language>();
    const TextTable& english = *TextTableFor("EN");
    language.text.assign(english.begin(), english.end());
    language.online = true;  // no menu here: its labels are not looked for
    auto& settings = scene.CreateObject("Settings").AddComponent<SettingsGame>();
    settings.online = true;  // the online row of the level settings
    BuildMap(scene, Ground());
    // The same keys, caskets, doors and records as the campaign; each player takes and
    // reads them in its own inventory and journal, on its own peer.
    RegisterItemIcons(engine.Service<GraphicsWorld>());
    RegisterInventoryResources(engine.templates());
    BuildLevelItems(Scenery{scene, Ground()}, InventoryWindow{});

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
