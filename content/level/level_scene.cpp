#include "content/level/level_scene.h"

#include "combat/weapon.h"
#include "content/level/hud_sprites.h"
#include "content/level/level_hud.h"
#include "content/level/level_intro.h"
#include "content/level/level_items.h"
#include "content/level/level_map.h"
#include "content/level/level_missions.h"
#include "content/level/level_monsters.h"
#include "content/level/level_player.h"
#include "content/level/level_preload.h"
#include "content/level/level_squad.h"
#include "content/level/scenery.h"
#include "content/level/supply_crates.h"
#include "content/menu/main_menu_canvas.h"
#include "content/templates/hit_effects.h"
#include "content/templates/inventory_resources.h"
#include "content/templates/inventory_window.h"
#include "content/templates/item_icons.h"
#include "content/templates/pickups.h"
#include "core/opening_hold.h"
#include "core/settings_game.h"
#include "core/ui_control.h"
#include "i18n/language.h"
#include "i18n/language_table.h"
#include "missions/ai_pos_radar.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "player/look_camera.h"
#include "player/move_controller.h"
#include "player/move_joystick.h"
#include "player/player_camera_controller.h"
#include "player/view_controller.h"

#include <string>
#include <vector>

namespace drav::content {

namespace {

using namespace level;

// The main menu over the level, which the player starts play from.
void BuildMenu(Scene& scene, const LevelMap& map, const LevelHud& hud, GameObject& settings,
               const PlayerRig& rig, const LevelSquad& squad, const LevelMissions& missions,
               const LevelIntro& intro, const LevelGround& ground) {
    MenuLevelLinks links;
    links.ui = hud.ui;
    links.settings = &settings;
    links.player = rig.player;
    links.playerCamera = rig.camera->GetComponent<Camera>();
    links.finalCamera = missions.end.camera->GetComponent<Camera>();
    links.sun01 = map.sun;
    links.sun02 = map.dusk;
    links.camera2 = intro.camera;
    links.car1 = intro.handOver;
    links.car2 = intro.truck;
    links.snow = rig.snow;
    links.aip = squad.anchor;
    links.aipr = squad.partner;
    links.chris = squad.chris;
    links.fred = squad.fred;
    links.sam = squad.sam;
    links.playerWeapons.assign(rig.hands.slots.begin(), rig.hands.slots.end());
    links.slidesSingle.assign(rig.hands.T_R.begin(), rig.hands.T_R.end());
    links.slidesRight.assign(rig.hands.T_R2.begin(), rig.hands.T_R2.end());
    links.slidesLeft.assign(rig.hands.T_L.begin(), rig.hands.T_L.end());
    // The menu's camera and scenery stand at the edge of the camp, looking into it.
    Vector2 spot{kPlayerStart.x - 30, kPlayerStart.z - 60};
    links.menuSpot = ground.On(spot.x, spot.y, 1.7f);
    links.shopSpot = ground.On(spot.x + 1.4f, spot.y + 4.6f);
    BuildMainMenu(scene, links);
}

// Play without the menu: what the menu's difficulty page, weapon page and start button
// apply, done at once; with the skip, the opening shot ends in the first frame.
void StartAtOnce(const LevelStart& start, UIControl& hub, SettingsGame& settings,
                 const LevelMap& map, const PlayerRig& rig, const LevelIntro& intro) {
    if (const DifficultyRow* row = SettingsGame::Row(start.difficulty)) {
        settings.WriteRow(*row);
        Prefs::SetInt("Level", start.difficulty);
        if (start.difficulty <= 1) {  // the day's light; "Survivor" keeps the evening
            map.sun->SetActive(true);
            map.dusk->SetActive(false);
        }
    }
    for (int number : start.weapons) EquipWeapon(hub, rig.hands, number);
    int owned = int{hub.Pistol} + int{hub.Avtomat} + int{hub.Shotgun};
    hub.btn_switch->SetActive(owned >= 2);
    rig.snow->SetActive(Prefs::GetInt("ShowSnow") == 1);
    if (float distance = Prefs::GetFloat("Renderdistance"); distance > 0)
        rig.camera->GetComponent<Camera>()->farClipPlane = distance;
    if (start.skipIntro) {
        intro.camera->GetComponent<LookCamera>()->time = 20;
        intro.skip->SetActive(false);
    }
}

// Where the level's first trips go beyond the walkers' own tiles: the radar guide's goal.
std::vector<Vector3> FirstTripEnds(Scene& scene) {
    std::vector<Vector3> ends;
    for (AIPosRadar* guide : scene.FindObjectsOfType<AIPosRadar>(true))
        if (GameObject* goal = guide->Target.get()) ends.push_back(goal->transform().position());
    return ends;
}

}  // namespace

// The player's side of the hub: the body, the cameras and their spots, the auto-aim's
// rays, the golden pistol and the grabbing monster; every weapon draws its crosshair on
// the hub's.
void WireHubToRig(UIControl& h, const PlayerRig& rig) {
    h.player = rig.player;
    h.camera_p = rig.camera;
    h.Player_Camera = rig.camera;
    h.Target = rig.target;
    h.Target_back = rig.targetBack;
    h.Gold_pistol = rig.goldPistol;
    h.Dysplay_monster01 = rig.grabber;
    Ref<GameObject>* origins[] = {&h.see_target, &h.see_target2, &h.see_target3, &h.see_target4,
                                  &h.see_target5};
    for (std::size_t n = 0; n < rig.seeTargets.size(); ++n) *origins[n] = rig.seeTargets[n];
    h.tester = rig.tester;
    for (GameObject* model : rig.hands.slots)
        if (Weapon* w = model->GetComponent<Weapon>()) w->aim_target = h.Aim;
}

// The movement and look controllers take their joysticks and buttons from the HUD.
void WireControlsToHud(const PlayerRig& rig, const LevelHud& hud) {
    auto& move = *rig.player->GetComponent<MoveController>();
    move.UIControl = hud.ui;
    move.moveJoystickObj = hud.moveJoystick;
    move.moveJoystick = hud.moveJoystick->GetComponent<MoveJoystick>();
    move.vi = hud.moveJoystick;
    move.run = hud.run;
    auto& view = *rig.player->GetComponent<ViewController>();
    view.viewJoystickObj = hud.viewJoystick;
    view.cameraa = rig.camera;
    view.FlareLight = hud.flareLight;
    view.actionBtn = hud.actionBtn;
    view.inventoryBtn = hud.inventoryBtn;
}

// The HUD's play buttons and the player's steering wait for the opening to hand over,
// the steering's rings out of sight; the pause button and the panels behind it stay live.
void HoldPlayThroughTheOpening(const LevelHud& hud, const PlayerRig& rig) {
    UIControl& h = *hud.hub;
    auto& hold = hud.ui->AddComponent<OpeningHold>();
    hold.hub = Ref<LevelHub>(&h);
    GameObject* radar = &hud.ui->transform().Find("Btn_Radar")->gameObject();
    for (GameObject* b : {h.btn_ready.get(), h.btn_F.get(), h.btn_R.get(), h.btn_switch.get(),
                          h.btn_take.get(), h.btn_cal.get(), h.Button_AIComand.get(), radar,
                          hud.run, hud.flareLight, hud.actionBtn, hud.inventoryBtn})
        hold.controls.push_back(b->GetComponent<Button>());
    hold.steering = {rig.player->GetComponent<MoveController>(),
                     rig.player->GetComponent<ViewController>(),
                     rig.camera->GetComponent<PlayerCameraController>()};
    hold.hidden = {hud.moveJoystick, hud.viewJoystick};
}

void BuildLevelScene(Scene& scene, const LevelStart& start) {
    Engine& engine = Engine::Current();
    RegisterHudSprites(engine.Service<GraphicsWorld>());
    RegisterItemIcons(engine.Service<GraphicsWorld>());

    // The text table first: its language is chosen before anyone reads it.
    auto& language = scene.CreateObject("Language").AddComponent<Language>();
    const TextTable& english = *TextTableFor("EN");
    language.text.assign(english.begin(), english.end());
    GameObject& settingsObj = scene.CreateObject("Settings");
    auto& settings = settingsObj.AddComponent<SettingsGame>();

    const LevelGround& ground = LevelGround::Shared();
    LevelMap map = BuildMap(scene, ground);
    LevelHud hud = BuildHud(scene);
    settings.UIControl = hud.ui;
    language.die = hud.dieLabel;
    PlayerRig rig = BuildPlayerRig(scene, ground);
    WireHubToRig(*hud.hub, rig);
    WireControlsToHud(rig, hud);
    InventoryWindow inventory = BuildInventoryWindow(scene, *hud.ui, *hud.inventoryBtn);
    AddItemPointer(*rig.player, *rig.camera->GetComponent<Camera>(), inventory, *hud.actionBtn);
    BuildLevelItems(Scenery{scene, ground}, inventory);
    BuildSupplyCrates(scene, ground, *rig.player, *hud.ui);
    LevelSquad squad = BuildSquad(scene, ground);
    LevelMonsters monsters = BuildMonsters(scene, ground, *rig.player, settingsObj);
    MissionLinks links{*rig.player, *hud.ui, language.gameObject()};
    LevelMissions missions = BuildMissionObjects(scene, ground, map, links, monsters.enemy);
    BuildZones(scene, ground, map, monsters, squad, *rig.player, *rig.flashlight, *rig.snow);
    LevelIntro intro = BuildIntro(scene, map, hud, rig, squad, missions, monsters);
    intro.truck = &BuildSquadTruck(Scenery{scene, ground});
    if (start.menu) BuildMenu(scene, map, hud, settingsObj, rig, squad, missions, intro, ground);
    AddBriefingLine(scene);
    HoldPlayThroughTheOpening(hud, rig);

    // Hidden until play: the player and the squad until the opening shot reveals them;
    // with the menu, also the HUD, the squad's anchor and the opening, which the menu
    // shows when the player starts play.
    for (GameObject* o : {rig.player, squad.chris, squad.fred, squad.sam}) o->SetActive(false);
    if (start.menu)
        for (GameObject* o : {hud.ui, squad.anchor, intro.camera, intro.handOver, intro.truck})
            o->SetActive(false);
    else
        StartAtOnce(start, *hud.hub, settings, map, rig, intro);
}

void RegisterLevelScene(Engine& engine, LevelStart start) {
    // Prepared behind the title once the ground and pictures are made, so that no slice
    // of its build waits for them; then the navigation tiles of its first trips are baked
    // into the cache, if they are not there yet.
    engine.Service<NavMeshService>();  // it bakes ahead before any agent awakens
    SceneManager::Preparing preparing;
    preparing.gate = &LevelPreload::WaitIdle;
    preparing.then = [](Scene& s, SceneManager::Preparing::Deadline deadline) {
        return Engine::Current().Service<NavMeshService>().BakeAhead(s, FirstTripEnds(s), deadline);
    };
    engine.scenes().Register(
        kLevelBuildIndex, std::string(kLevelSceneName),
        [start](Scene& s) { BuildLevelScene(s, start); }, preparing);
}

}  // namespace drav::content
