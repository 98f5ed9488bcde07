#include "content/level/level_scene.h"

#include "combat/weapon.h"
#include "content/level/hud_sprites.h"
#include "content/level/level_hud.h"
#include "content/level/level_intro.h"
#include "content/level/level_map.h"
#include "content/level/level_missions.h"
#include "content/level/level_monsters.h"
#include "content/level/level_player.h"
#include "content/templates/hit_effects.h"
#include "core/settings_game.h"
#include "core/ui_control.h"
#include "i18n/language.h"
#include "i18n/language_table.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_world.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "player/look_camera.h"
#include "player/move_controller.h"
#include "player/move_joystick.h"
#include "player/view_controller.h"

#include <string>

namespace drav::content {

namespace {

using namespace level;

// The player's side of the hub: the body, the cameras and their spots, the auto-aim's
// rays, the golden pistol and the grabbing monster; every weapon draws its crosshair on
// the hub's.
void WireHub(UIControl& h, const PlayerRig& rig) {
    h.player = rig.player;
    h.camera_p = rig.camera;
    h.Player_Camera = rig.camera;
    h.Target = rig.target;
    h.Target_back = rig.targetBack;
    h.Gold_pistol = rig.goldPistol;
    h.Dysplay_monster01 = rig.grabber;
    Ref<GameObject>* origins[] = {&h.see_target, &h.see_target2, &h.see_target3, &h.see_target4, &h.see_target5};
    for (std::size_t n = 0; n < rig.seeTargets.size(); ++n) *origins[n] = rig.seeTargets[n];
    h.tester = rig.tester;
    for (GameObject* model : rig.hands.slots)
        if (Weapon* w = model->GetComponent<Weapon>()) w->aim_target = h.Aim;
}

// The movement and look controllers take their joysticks and buttons from the HUD.
void WireControls(const PlayerRig& rig, const LevelHud& hud) {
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

// What the menu does when play starts: the difficulty's row, the weapons picked in the
// shop, the snow and render distance from the settings; with the skip, the opening shot
// ends in the first frame.
void ApplyStart(const LevelStart& start, UIControl& hub, SettingsGame& settings, const PlayerRig& rig,
                const LevelIntro& intro) {
    if (const DifficultyRow* row = SettingsGame::Row(start.difficulty)) {
        settings.WriteRow(*row);
        Prefs::SetInt("Level", start.difficulty);
    }
    for (int number : start.weapons) EquipWeapon(hub, rig.hands, number);
    int owned = int{hub.Pistol} + int{hub.Avtomat} + int{hub.Shotgun};
    hub.btn_switch->SetActive(owned >= 2);

    rig.snow->SetActive(Prefs::GetInt("ShowSnow") == 1);
    if (float distance = Prefs::GetFloat("Renderdistance"); distance > 0)
        rig.camera->GetComponent<Camera>()->farClipPlane = distance;
    if (start.skipIntro) {
        intro.camera->GetComponent<LookCamera>()->time = 20;
        intro.menuCanvas->transform().Find("Skip")->gameObject().SetActive(false);
        intro.menuCanvas->transform().Find("Text_Mission")->gameObject().SetActive(false);
    }
}

}  // namespace

void BuildLevelScene(Scene& scene, const LevelStart& start) {
    Engine& engine = Engine::Current();
    RegisterHudSprites(engine.Service<GraphicsWorld>());
    RegisterHitEffects(engine.templates());

    // The text table first: its language is chosen before anyone reads it.
    auto& language = scene.CreateObject("Language").AddComponent<Language>();
    const TextTable& english = *TextTableFor("EN");
    language.text.assign(english.begin(), english.end());
    auto& settings = scene.CreateObject("Settings").AddComponent<SettingsGame>();

    LevelGround ground;
    LevelMap map = BuildMap(scene, ground);
    LevelHud hud = BuildHud(scene);
    settings.UIControl = hud.ui;
    language.die = hud.dieLabel;
    PlayerRig rig = BuildPlayerRig(scene, ground);
    WireHub(*hud.hub, rig);
    WireControls(rig, hud);
    LevelMissions missions = BuildMissionObjects(scene, ground, map);
    LevelMonsters monsters = BuildMonsters(scene, ground);
    LevelIntro intro = BuildIntro(scene, map, hud, rig, missions, monsters);
    ApplyStart(start, *hud.hub, settings, rig, intro);
}

void RegisterLevelScene(Engine& engine, LevelStart start) {
    engine.scenes().Register(kLevelBuildIndex, std::string(kLevelSceneName),
                             [start](Scene& s) { BuildLevelScene(s, start); });
}

}  // namespace drav::content
