#include "content/level/level_intro.h"

#include "content/meshes/vehicle_meshes.h"

#include "content/level/hud_parts.h"
#include "content/level/level_hud.h"
#include "content/level/level_map.h"
#include "content/level/level_missions.h"
#include "content/level/level_monsters.h"
#include "content/level/level_places.h"
#include "content/level/level_player.h"
#include "content/level/level_squad.h"
#include "content/level/scenery.h"
#include "content/meshes/vehicle_meshes.h"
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

GameObject& BuildSquadTruck(const Scenery& s) {
    using namespace palette;
    // Parked well to the left of where the player stands, clear of the squad's formation
    // round its anchor, nose to the camp.
    Vector3 at = kPlayerStart + Vector3{2, 0, -18};
    GameObject& truck = s.Site("car2", {at.x, at.z}, kPlayerStartYaw);
    // Its chassis, cab and bed stop the player as the boxes they are; what is drawn is the
    // modelled truck on its wheels.
    s.Block("Chassis", truck, {0, 0.7f, 0}, {2.3f, 0.5f, 6.2f});
    s.Block("Cab", truck, {0, 1.9f, 2.2f}, {2.2f, 1.9f, 1.8f});
    s.Block("Bed", truck, {0, 2.1f, -1.0f}, {2.3f, 2.3f, 4.0f});
    s.Model("Body", truck, meshes::TruckBodyMesh());
    s.Model("Windscreen", truck, meshes::TruckWindscreenMesh(), {0, 2.3f, 3.12f});
    for (float z : {2.2f, -0.4f, -2.2f})
        for (float x : {-1.15f, 1.15f})
            s.Model("Wheel", truck, meshes::TruckWheelMesh(), {x, 0.5f, z});
    return truck;
}

void AddBriefingLine(Scene& scene) {
    GameObject* menu = scene.Find("UI_MENU");
    if (!menu) menu = &MakeCanvas(scene, "UI_MENU", nullptr, 10);
    // Low in the middle, where the movement ring is not drawn during the opening: the top
    // is the dialog box's, which the squad's first lines fill while the briefing runs.
    Text& line = HudKit{scene}.Label("Text_Mission", *menu, {kBottom, {0, 90}, {640, 110}}, "", 30);
    line.fontStyle = FontStyle::Bold;
    line.raycastTarget = false;
    line.resizeTextForBestFit = true;  // the longer lines of other languages shrink to fit
    line.resizeTextMinSize = 18;
    line.resizeTextMaxSize = 30;
}

}  // namespace drav::content::level
