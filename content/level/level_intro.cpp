#include "content/level/level_intro.h"

#include "content/level/hud_parts.h"
#include "content/level/level_hud.h"
#include "content/level/level_map.h"
#include "content/level/level_missions.h"
#include "content/level/level_monsters.h"
#include "content/level/level_player.h"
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

LevelIntro BuildIntro(Scene& scene, const LevelMap& map, const LevelHud& hud, const PlayerRig& rig,
                      const LevelMissions& missions, const LevelMonsters& monsters) {
    LevelIntro out;
    HudKit kit{scene};
    // The menu's canvas: its pages come with the main menu; the briefing is shown here.
    GameObject& menu = scene.CreateObject("UI_MENU");
    menu.AddComponent<Canvas>().sortingOrder = 2;
    menu.AddComponent<CanvasScaler>();
    menu.AddComponent<GraphicRaycaster>();
    Text& briefing = kit.Label("Text_Mission", menu, {kBottom, {0, 120}, {1000, 90}}, "", 30);
    briefing.fontStyle = FontStyle::Bold;
    GameObject& skip = kit.RoundButton("Skip", menu, {kBottomRight, {-30, 30}, {110, 110}},
                                       Color::Bytes(70, 78, 92, 220), "SKIP");
    out.menuCanvas = &menu;

    GameObject& cam = scene.CreateObject("LookCamera");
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
    shot.Vertolet = missions.helicopter;
    shot.skip = &skip;
    skip.GetComponent<Button>()->onClick.AddListener(Ref<LookCamera>(&shot), &LookCamera::Skip);
    // The squad mates (John, Mike, Doni) join the shot with the squad.
    out.camera = &cam;

    GameObject& handOver = scene.CreateObject("CameraCar", rig.player);
    auto& car = handOver.AddComponent<CameraCar>();
    car.Player = rig.player;
    car.Enemy_create = monsters.spawners;
    car.UI = hud.ui;
    out.handOver = &handOver;
    return out;
}

}  // namespace drav::content::level
