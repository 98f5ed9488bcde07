#include "content/level/level_intro.h"

#include "content/level/hud_parts.h"
#include "content/level/level_hud.h"
#include "content/level/level_map.h"
#include "content/level/level_missions.h"
#include "content/level/level_monsters.h"
#include "content/level/level_player.h"
#include "content/level/level_squad.h"
#include "platform/graphics/camera.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/text.h"
#include "player/camera_car.h"
#include "player/look_camera.h"

namespace drav::content::level {

using namespace anchor;

namespace {

GameObject& MakeCanvas(Scene& scene, const char* name, GameObject* parent, int order) {
    GameObject& canvas = scene.CreateObject(name, parent);
    canvas.AddComponent<Canvas>().sortingOrder = order;
    canvas.AddComponent<CanvasScaler>();
    canvas.AddComponent<GraphicRaycaster>();
    return canvas;
}

}  // namespace

LevelIntro BuildIntro(Scene& scene, const LevelMap& map, const LevelHud& hud, const PlayerRig& rig,
                      const LevelSquad& squad, const LevelMissions& missions,
                      const LevelMonsters& monsters) {
    LevelIntro out;
    GameObject& cam = scene.CreateObject("Camera_2");
    cam.transform().SetPosition(kIntroStand1);
    cam.transform().LookAt(map.mastTop->transform().position());
    auto& lens = cam.AddComponent<Camera>();
    lens.depth = 5;  // drawn over the player's view while the shot runs
    lens.farClipPlane = 1200;
    auto& shot = cam.AddComponent<LookCamera>();
    shot.Model = map.mastTop;
    shot.Player = rig.player;
    shot.monster = monsters.firstWave;
    shot.monster_2 = monsters.secondWave;
    shot.Vertolet = missions.helicopter.body;
    shot.John = squad.chris;
    shot.Mike = squad.fred;
    shot.Doni = squad.sam;
    // The skip button lives on the shot's own canvas, so it is there exactly while the shot is.
    GameObject& overlay = MakeCanvas(scene, "Intro_UI", &cam, 3);
    GameObject& skip =
        HudKit{scene}.RoundButton("Skip", overlay, {kBottomRight, {-30, 30}, {110, 110}},
                                  Color::Bytes(70, 78, 92, 220), "SKIP");
    skip.GetComponent<Button>()->onClick.AddListener(Ref<LookCamera>(&shot), &LookCamera::Skip);
    shot.skip = &skip;
    out.camera = &cam;
    out.skip = &skip;

    GameObject& handOver = scene.CreateObject("CameraCar");
    auto& car = handOver.AddComponent<CameraCar>();
    car.Player = rig.player;
    car.bot_1 = squad.chris;
    car.bot_2 = squad.fred;
    car.bot_3 = squad.sam;
    car.Enemy_create = monsters.spawners;
    car.UI = hud.ui;
    out.handOver = &handOver;
    return out;
}

void AddBriefingLine(Scene& scene) {
    GameObject* menu = scene.Find("UI_MENU");
    if (!menu) menu = &MakeCanvas(scene, "UI_MENU", nullptr, 10);
    Text& line = HudKit{scene}.Label("Text_Mission", *menu, {kTop, {0, -150}, {1000, 90}}, "", 30);
    line.fontStyle = FontStyle::Bold;
    line.raycastTarget = false;
}

}  // namespace drav::content::level
