/*
 * Assembles the objects of the missions and wires their components to each other and to the
 * level's player, hub and text table. A Build function creates the objects and hands them to its
 * Equip counterpart, which reuses a component already there, or adds it, and then sets its
 * references. Results feed later calls: the helicopter goes into the radio point, the radio point
 * and the end screen go into the pick-up, and the radar goes into the waypoints. References are
 * stored as plain addresses of scene objects, so those objects have to exist before the call that
 * wires them.
 */
#include "content/missions/mission_parts.h"

#include "content/meshes/scenery_meshes.h"
#include "content/missions/generator_shake.h"
#include "content/missions/radar_cover.h"
#include "content/missions/radar_pings.h"
#include "content/missions/radar_view.h"
#include "content/missions/repair_lamp.h"
#include "content/motions/helicopter_motions.h"
#include "content/motions/world_motions.h"
#include "content/sounds/sound_bank.h"
#include "content/templates/widget_parts.h"
#include "core/ui_control.h"
#include "missions/ai_pos_radar.h"
#include "missions/final.h"
#include "missions/generate.h"
#include "missions/holicopter.h"
#include "missions/mission.h"
#include "missions/mission_end.h"
#include "missions/radar.h"
#include "missions/radar_mission.h"
#include "missions/radar_rotate.h"
#include "missions/water_die.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/math/mathf.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace drav::content {
namespace {

// Take codes that start and end the repair of generators 1 to 4.
constexpr int kRepairStart[] = {2, 4, 5, 6};
// Read with the same index as `kRepairStart`: generator 3 is index 2, so its repair starts with
// code 5 and ends with 8. Keep both tables the same length.
constexpr int kRepairEnd[] = {3, 7, 8, 9};

// Width, height and depth in metres; `Volume` sets it on the ground.
constexpr Vector3 kStationVolume{4, 3, 4};  // generators and the radio point
constexpr Color kMetal = Color::Bytes(120, 128, 118);
// The layer every ray skips unless it asks for it.
constexpr int kRayTransparentLayer = 1;
// Metres from the pad beyond which the body's own position becomes the start of the flight in; at
// exactly 10 m or nearer the route keeps its default approach.
constexpr float kParkedAway = 10;
constexpr Color kCockpitGlass{0.55f, 0.68f, 0.78f,
                              0.22f};  // see-through, a sky-blue tint  // metres from the pad at
                                       // which a parked helicopter flies in

GameObject& Part(Scene& scene, std::string name, GameObject& parent, Vector3 at) {
    // The parent is given at creation, so `at` is an offset in the parent's space and the part
    // follows when the parent moves or turns.
    GameObject& o = scene.CreateObject(std::move(name), &parent);
    o.transform().SetLocalPosition(at);
    return o;
}

// A visible box of `size` under `parent`, solid when `solid`.
GameObject& Block(Scene& scene, std::string name, GameObject& parent, Vector3 at, Vector3 size,
                  Color colour, bool solid) {
    GameObject& o = Part(scene, std::move(name), parent, at);
    // The size is applied as scale, so the collider grows with the drawn box, and so would
    // anything placed under this object.
    o.transform().SetLocalScale(size);
    auto& mesh = o.AddComponent<MeshRenderer>(MeshKind::Box, colour);
    mesh.texture = "metal";
    if (solid) o.AddComponent<BoxCollider>();
    return o;
}

// A drawn generated model under `parent`.
GameObject& Model(Scene& scene, std::string name, GameObject& parent, const meshes::MeshPtr& mesh,
                  Vector3 at) {
    GameObject& o = Part(scene, std::move(name), parent, at);
    o.AddComponent<MeshRenderer>().SetMesh(mesh);
    return o;
}

// Adds a trigger standing on the object's origin instead of centred on it: a height of 3 puts the
// centre at 1.5, so the box spans 0 to 3 above the origin. Positions given to the Build functions
// are therefore floor positions.
BoxCollider& Volume(GameObject& o, Vector3 size) {
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    box.center = {0, size.y / 2, 0};
    box.isTrigger = true;
    return box;
}

// Looks the clip up in the running engine's sound bank, so an engine with that service has to be
// current before anything with a sound is built.
AudioClipPtr Sound(std::string_view name) {
    return Engine::Current().Service<SoundBank>().Get(name);
}

}  // namespace

generate& EquipGenerator(GameObject& unit, int number, const MissionLinks& links,
                         GameObject& facePoint) {
    auto* g = unit.GetComponent<generate>();
    if (!g) g = &unit.AddComponent<generate>();
    // Numbers outside 1 to 4 are pulled to the nearest end, so the index stays within the tables:
    // 0 becomes generator 1 and 7 becomes generator 4.
    std::size_t i = static_cast<std::size_t>(Mathf::Clamp(number, 1, 4) - 1);
    g->generate_n = kRepairStart[i];
    g->generate_out = kRepairEnd[i];
    // `MissionLinks` holds references, so these are the addresses of the level objects themselves;
    // the links structure may be gone after the call, the objects may not.
    g->UIControl = &links.hub;
    g->Player = &links.player;
    g->Generator = &facePoint;
    return *g;
}

std::array<generate*, 4> BuildGenerators(Scene& scene, const MissionLinks& links,
                                         const std::array<Vector3, 4>& places) {
    std::array<generate*, 4> out{};
    GameObject& group = scene.CreateObject("gerador2");
    for (std::size_t i = 0; i < places.size(); ++i) {
        std::string n = std::to_string(i + 1);
        // The names count from 1 while the index counts from 0: `places[0]` becomes
        // "gerador2/Generate_1/01". The level's own generators follow the same scheme.
        GameObject& holder = scene.CreateObject("Generate_" + n, &group);
        GameObject& station = scene.CreateObject("0" + n, &holder);
        // Set in world space on the innermost object; the group and the holder only give the path
        // its names.
        station.transform().SetPosition(places[i]);
        Volume(station, kStationVolume);
        GameObject& body =
            Block(scene, "Body", station, {0, 0.6f, 0}, {1.6f, 1.2f, 1.0f}, kMetal, true);
        // Only the drawing is switched off. The box collider `Block` added stays on and keeps the
        // player from walking through the engine.
        body.GetComponent<MeshRenderer>()->SetEnabled(false);  // the engine below is what shows
        GameObject& engine = Model(scene, "Engine", station, meshes::GeneratorMesh(), {});
        GameObject& panel = Part(scene, "Panel", station, {0, 0, 0});
        GameObject& lamp =
            Model(scene, "Work_Lamp", station, meshes::LanternMesh(), {1.4f, 0, 0.8f});
        // A child of the lamp, 1.75 m above its foot, so the light moves along with the lantern.
        GameObject& glow = Part(scene, "Light", lamp, {0, 1.75f, 0});
        auto& light = glow.AddComponent<Light>(LightType::Point);
        light.color = {1.0f, 0.7f, 0.4f};
        light.range = 14;

        auto& hum = station.AddComponent<AudioSource>();
        hum.clip = Sound("generator_hum");
        hum.loop = true;
        hum.playOnAwake = true;  // the hum starts when the restored generator enables it
        hum.SetEnabled(false);

        // Comes before the lamp and the shake, which both watch the `generate` returned here. The
        // panel is passed as the point to face.
        out[i] = &EquipGenerator(station, static_cast<int>(i) + 1, links, panel);
        lamp.AddComponent<RepairLamp>().generator = Ref<generate>(out[i]);
        AddGeneratorMotion(engine.AddComponent<ClipPlayer>());
        // Sits on the engine, not on the station, because `GeneratorShake` looks for the clip
        // player on its own object; only the engine model shakes, and the trigger and the solid
        // body stay still.
        engine.AddComponent<GeneratorShake>().generator = Ref<generate>(out[i]);
    }
    return out;
}

HelicopterParts EquipHelicopter(GameObject& body, GameObject& topRotor, GameObject& tailRotor,
                                Vector3 pad) {
    auto* clips = body.GetComponent<ClipPlayer>();
    if (!clips) clips = &body.AddComponent<ClipPlayer>();
    HelicopterRoute route{.pad = pad};
    // The offset from the pad to where the body stands now, so place the body before equipping it.
    // A body at (100, 40, 300) with the pad at (100, 0, 0) gives (0, 40, 300), about 303 m, and
    // flies in from there.
    Vector3 parked = body.transform().position() - pad;
    if (parked.magnitude() > kParkedAway) route.approach = parked;
    AddHelicopterMotions(*clips, route);

    // A sound source the model already carries is left as it is, clip and loop included; only a
    // bare body gets the rotor sound.
    if (!body.GetComponent<AudioSource>()) {
        auto& engineSound = body.AddComponent<AudioSource>();
        engineSound.clip = Sound("rotor");
        engineSound.loop = true;
    }
    auto rotor = [](GameObject& node, bool tail) {
        auto* h = node.GetComponent<holicopter>();
        if (!h) h = &node.AddComponent<holicopter>();
        // Written to an existing component too, so the turning axis always follows the role the
        // rotor is passed in.
        h->OS = tail;
    };
    rotor(topRotor, false);
    rotor(tailRotor, true);
    return {&body, &topRotor, &tailRotor};
}

// Places the body on the pad before equipping it, so the measured offset is zero and the route
// keeps its default approach.
HelicopterParts BuildHelicopter(Scene& scene, Vector3 pad) {
    GameObject& body = scene.CreateObject("Vertolet");
    body.transform().SetPosition(pad);
    Model(scene, "Cabin", body, meshes::HelicopterBodyMesh(), {});
    GameObject& glass = Model(scene, "Glass", body, meshes::HelicopterGlassMesh(), {});
    // `Model` has just added this renderer, so the pointer can be followed without a check.
    auto& pane = *glass.GetComponent<MeshRenderer>();
    pane.color = kCockpitGlass;
    pane.castShadows = false;
    GameObject& top = Part(scene, "TopRotor", body, {0, 3.1f, 0});
    top.transform().SetLocalEulerAngles({90, 0, 0});  // blades turn about the rotor's Z: level
    Model(scene, "Blades", top, meshes::MainRotorMesh(), {});
    GameObject& tail = Part(scene, "TailRotor", body, {0.4f, 2.2f, -7.8f});
    Model(scene, "Blades", tail, meshes::TailRotorMesh(), {});

    HelicopterParts parts = EquipHelicopter(body, top, tail, pad);
    // Last, once all the parts are in place; the radio point holds the body's address and shows it
    // later.
    body.SetActive(false);
    return parts;
}

Mission& EquipRadioPoint(GameObject& volume, const MissionLinks& links,
                         const HelicopterParts& helicopter, GameObject* boss) {
    auto* radio = volume.GetComponent<Mission>();
    if (!radio) radio = &volume.AddComponent<Mission>();
    radio->UIControl = &links.hub;
    radio->Language = &links.language;
    // The countdown line is found by name directly under the hub. Without it `Text_generate` is
    // left as it was, so a renamed line shows up here as a missing reference.
    if (Transform* line = links.hub.transform().Find("Generate_Time"))
        radio->Text_generate = &line->gameObject();
    radio->Vertolet = helicopter.body;
    radio->topholicopter = helicopter.topRotor;
    // Stored even when null: a level without a boss passes null and replaces an earlier reference.
    radio->boss = boss;
    return *radio;
}

Mission& BuildRadioPoint(Scene& scene, Vector3 position, const MissionLinks& links,
                         const HelicopterParts& helicopter, GameObject* boss) {
    GameObject& point = scene.CreateObject("Radio_Point");
    point.transform().SetPosition(position);
    // Only the volume at the post's door: the radio is the post's own, under its mast.
    Volume(point, kStationVolume);
    // The trigger is added first, since equipping sets only the `Mission` component and its
    // references.
    return EquipRadioPoint(point, links, helicopter, boss);
}

// Creates a new "End_UI" on each call, even when `camera` already has a `Final`, and adds another
// listener to that screen's button; call it once for each end camera.
EndScreen EquipEndScreen(Scene& scene, GameObject& camera, GameObject& model,
                         const MissionLinks& links) {
    GameObject& ui = scene.CreateObject("End_UI");
    ui.AddComponent<Canvas>().sortingOrder = 10;
    // Laid out on 1280 × 720 and kept whole in view on every screen shape, 4:3 to 21:9.
    auto& scaler = ui.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1280, 720};
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    ui.AddComponent<GraphicRaycaster>();
    Image& backdrop =
        ImageWidget(scene, "Image", &ui, {0, 0}, {0, 0}, Color::Bytes(8, 10, 14, 170));
    // Zero margins on all four sides make the backdrop fill the canvas, whatever size it was
    // created with.
    StretchWithMargins(backdrop.gameObject(), 0, 0, 0, 0);
    // The backdrop covers the whole screen, so it lets pointer events through instead of taking
    // them from the button.
    backdrop.raycastTarget = false;
    Text& lines = LabelWidget(scene, "Text", ui, {0, -200}, {760, 120}, "", 26);
    lines.alignment = TextAnchor::MiddleCenter;
    Text& stats = LabelWidget(scene, "Stats", ui, {0, 60}, {420, 150}, "", 24);
    stats.alignment = TextAnchor::MiddleCenter;
    Image& face = ImageWidget(scene, "Menu", &ui, {0, -300}, {220, 64}, Color::Bytes(60, 120, 190));
    face.sprite = Sprite("rounded");
    auto& button = face.gameObject().AddComponent<Button>();
    button.targetGraphic = &face;
    LabelWidget(scene, "Caption", face.gameObject(), {0, 0}, {200, 56}, "OK", 24).alignment =
        TextAnchor::MiddleCenter;

    auto* final = camera.GetComponent<Final>();
    if (!final) final = &camera.AddComponent<Final>();
    final->Model = &model;
    final->Language = &links.language;
    final->text = &lines;
    final->image = &backdrop.gameObject();
    final->stats = &stats;
    // The listener is bound to the component found or added above, so it has to come after that
    // lookup.
    button.onClick.AddListener(Ref<Final>(final), &Final::ReloadGame);

    // Switched off separately from the screen, so the backdrop stays hidden when the screen is
    // shown, until it is switched on itself.
    backdrop.gameObject().SetActive(false);
    camera.SetActive(false);
    ui.SetActive(false);
    return {&camera, &ui, final};
}

EndScreen BuildEndScreen(Scene& scene, Vector3 cameraAt, GameObject& model,
                         const MissionLinks& links) {
    GameObject& cam = scene.CreateObject("End_Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition(cameraAt);
    // The camera component is added here because `EquipEndScreen` adds only `Final` and then
    // switches the whole object off.
    auto& lens = cam.AddComponent<Camera>();
    lens.depth = 10;
    lens.farClipPlane = 1500;
    return EquipEndScreen(scene, cam, model, links);
}

// Takes the results of `EquipRadioPoint`, `EquipEndScreen` and `EquipHelicopter` or their Build
// forms, so it comes after all three.
Mission_end& EquipPickup(GameObject& volume, const MissionLinks& links, Mission& radio,
                         const EndScreen& end, const HelicopterParts& helicopter,
                         GameObject* enemy) {
    auto* pickup = volume.GetComponent<Mission_end>();
    if (!pickup) pickup = &volume.AddComponent<Mission_end>();
    pickup->End_Camera = end.camera;
    pickup->End_UI = end.ui;
    // Holds the object that carries the `Mission`, not the component.
    pickup->mission = &radio.gameObject();
    pickup->player = &links.player;
    pickup->player_ui = &links.hub;
    pickup->enemy = enemy;
    pickup->holicopter = helicopter.body;
    return *pickup;
}

Mission_end& BuildPickup(Scene& scene, Vector3 position, Vector3 size, const MissionLinks& links,
                         Mission& radio, const EndScreen& end, const HelicopterParts& helicopter,
                         GameObject* enemy) {
    GameObject& volume = scene.CreateObject("Mission_End");
    volume.transform().SetPosition(position);
    // `position` is the middle of the trigger's floor, as `Volume` raises the box by half its
    // height.
    Volume(volume, size);
    return EquipPickup(volume, links, radio, end, helicopter, enemy);
}

RadarParts BuildRadarDisplay(Scene& scene, GameObject& player, GameObject& hubObject) {
    RadarParts parts;
    // With no offset from the player, the radar and all its parts move along with the player.
    GameObject& radar = Part(scene, "Radar", player, {});
    GameObject& sweepNode = Part(scene, "Sweep", radar, {0, 1, 0});
    sweepNode.transform().SetLocalEulerAngles({90, 0, 0});  // turning about Z sweeps level
    auto& sweep = sweepNode.AddComponent<Radar>();
    sweep.pfRadarPing = {std::string(kRadarPingMonster)};
    sweep.RadarTarget = {std::string(kRadarPingTarget)};
    sweep.RadarAmmo = {std::string(kRadarPingAmmo)};
    sweep.RadarCoins = {std::string(kRadarPingCoins)};
    // The default mask leaves out layer 1, so its bit is added (1 << 1 is 2). Without it the sweep
    // would pass through the guide's blip, which lies on that layer.
    sweep.radarLayerMask = Physics::DefaultRaycastLayers | (1 << kRayTransparentLayer);
    sweep.sweepTransform = &sweepNode;
    GameObject& display = Part(scene, "Display", radar, {0, 1, 0});
    display.layer = kRadarLayer;
    display.transform().SetLocalEulerAngles({90, 0, 0});
    display.AddComponent<RadarRotate>();
    BuildRadarView(scene, radar, display);
    // Looked up by name after `BuildRadarView`; if there is no such child, `cover` stays null and
    // callers have to check it.
    if (Transform* eye = radar.transform().Find("Radar_Camera")) {
        auto& cover = eye->gameObject().AddComponent<content::RadarCover>();
        // The panels are read from the hub at this moment, so the hub's fields have to be filled
        // before the radar is built. A hub object without `UIControl` leaves the cover with no
        // panels.
        if (auto* hub = hubObject.GetComponent<UIControl>())
            cover.panels = {hub->Pause, hub->btnDie, hub->DeadPause};
        parts.cover = &cover;
    }
    if (auto* hub = hubObject.GetComponent<UIControl>()) hub->radar = &radar;
    parts.radar = &radar;
    parts.sweep = &sweep;
    // `guide` is still null here; `BuildRadar` fills it in.
    return parts;
}

RadarParts BuildRadar(Scene& scene, const MissionLinks& links, GameObject& firstGoal) {
    RadarParts parts = BuildRadarDisplay(scene, links.player, links.hub);

    // Created at the top of the scene rather than under the player, so the agent can walk ahead on
    // its own. It starts where the player stands at this moment.
    GameObject& guideObj = scene.CreateObject("Radar_Guide");
    guideObj.transform().SetPosition(links.player.transform().position());
    auto& agent = guideObj.AddComponent<NavMeshAgent>();
    agent.radius = 0.3f;
    agent.height = 1.0f;
    agent.acceleration = 40;
    // One metre up, the same offset the sweep has above the player, so on level ground the level
    // sweep meets the collider.
    GameObject& blip = Part(scene, "Blip", guideObj, {0, 1, 0});
    // The guide is seen by the radar's sweep only: it lies on the layer that shots, the
    // auto-aim and the monsters' sight pass through.
    blip.tag = "TargetMission";
    blip.layer = kRayTransparentLayer;
    blip.AddComponent<SphereCollider>().radius = 0.3f;
    AddRadarDot(Part(scene, "Dot", guideObj, {0, 1, 0}), 0.2f, 0.95f, 0.35f, 7);
    auto& guide = guideObj.AddComponent<AIPosRadar>();
    guide.agent = &agent;
    guide.player = &links.player;
    guide.Target = &firstGoal;
    parts.guide = &guide;
    return parts;
}

radar_mission& EquipRadarWaypoint(GameObject& volume, const RadarParts& radar, GameObject& next) {
    auto* waypoint = volume.GetComponent<radar_mission>();
    if (!waypoint) waypoint = &volume.AddComponent<radar_mission>();
    // Radar parts from `BuildRadarDisplay` alone have no guide; the waypoint's `Radar` is then
    // left unset.
    if (radar.guide) waypoint->Radar = &radar.guide->gameObject();
    // `next` has to exist already, so a chain made with `BuildRadarWaypoint` is built from its
    // last point back to its first.
    waypoint->Mission_Next = &next;
    return *waypoint;
}

radar_mission& BuildRadarWaypoint(Scene& scene, std::string name, Vector3 position, Vector3 size,
                                  const RadarParts& radar, GameObject& next) {
    GameObject& volume = scene.CreateObject(std::move(name));
    volume.transform().SetPosition(position);
    Volume(volume, size);
    return EquipRadarWaypoint(volume, radar, next);
}

water_die& EquipDeepWater(GameObject& volume, const MissionLinks& links) {
    auto* water = volume.GetComponent<water_die>();
    if (!water) water = &volume.AddComponent<water_die>();
    // The hub is the only link the water needs; the trigger has to be on the volume already.
    water->UIControl = &links.hub;
    return *water;
}

water_die& BuildDeepWater(Scene& scene, Vector3 position, Vector3 size, const MissionLinks& links) {
    GameObject& volume = scene.CreateObject("Deep_Water");
    volume.transform().SetPosition(position);
    // The box grows upwards from `position`, so give the bottom of the water: a height of 5 at y =
    // -6 reaches up to y = -1.
    Volume(volume, size);
    return EquipDeepWater(volume, links);
}

}  // namespace drav::content
