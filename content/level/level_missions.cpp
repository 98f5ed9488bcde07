#include "content/level/level_missions.h"

#include "content/level/scenery.h"
#include "content/sounds/sound_bank.h"
#include "missions/generate.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/graphics/camera.h"
#include "platform/math/mathf.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

#include <cmath>
#include <string>

namespace drav::content::level {

using namespace palette;

namespace {

// A trigger volume of `size` at a world position.
GameObject& Volume(Scene& scene, std::string name, Vector3 at, Vector3 size, float yaw = 0) {
    GameObject& v = scene.CreateObject(std::move(name));
    v.transform().SetPosition(at);
    v.transform().SetEulerAngles({0, yaw, 0});
    auto& box = v.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    return v;
}

// One generator: the engine block in its shed, its trigger volume around it, the hum
// that starts once it is restored, and the point the player faces while repairing.
GameObject& BuildGenerator(const Scenery& s, GameObject& group, int n) {
    Vector2 at = kGenerators[static_cast<std::size_t>(n - 1)];
    GameObject& holder = s.scene.CreateObject("Generate_" + std::to_string(n), &group);
    holder.transform().SetPosition(s.ground.On(at.x, at.y));
    holder.transform().SetEulerAngles({0, YawTowards(RouteThroughLevel()[static_cast<std::size_t>(n - 1)], at), 0});
    GameObject& unit = s.scene.CreateObject("0" + std::to_string(n), &holder);
    unit.transform().SetLocalPosition({0, 0, 0});

    GameObject& model = s.scene.CreateObject("Model", &unit);
    s.Solid("Block", model, {MeshKind::Box, kWarning, "metal"}, {0, 0.65f, 0}, {2.2f, 1.3f, 1.2f});
    s.Piece("Engine", model, {MeshKind::Box, kDarkConcrete, "metal"}, {0.4f, 1.45f, 0}, {1.0f, 0.35f, 0.9f});
    s.Piece("Exhaust", model, {MeshKind::Cylinder, kBlack}, {-0.7f, 1.8f, 0.3f}, {0.14f, 0.5f, 0.14f});
    s.Piece("Panel", model, {MeshKind::Box, {0.2f, 0.22f, 0.25f}}, {0, 0.75f, -0.62f}, {0.8f, 0.5f, 0.04f});
    s.Piece("Lamp", model, {MeshKind::Sphere, kRed}, {0.3f, 0.9f, -0.65f}, {0.08f, 0.08f, 0.04f});

    auto& volume = unit.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.center = {0, 1, 0};
    volume.size = {6, 2.5f, 6};
    auto& hum = unit.AddComponent<AudioSource>();
    hum.clip = Engine::Current().Service<SoundBank>().Get("generator_hum");
    hum.loop = true;
    hum.volume = 0.35f;
    hum.SetEnabled(false);  // silent until the generator is restored

    GameObject& facing = s.scene.CreateObject("Generator", &unit);
    facing.transform().SetLocalPosition({0, 1, 0});
    // The repair's codes, the player and this point are the generator's own settings:
    // generate_n 2, 4, 5, 6 and generate_out 3, 7, 8, 9 for generators 1 to 4.
    unit.AddComponent<generate>();
    return unit;
}

// The helicopter parked at the camp: body, tail, skids, the top and tail rotors, and a
// clip player with its flights ("scene" lands at the pad, "scene_2" circles, "scene_end"
// takes off).
GameObject& BuildHelicopter(const Scenery& s, const LevelMap& map, LevelMissions& out) {
    GameObject& heli = s.scene.CreateObject("Vertolet");
    heli.transform().SetPosition(map.campPad->transform().position() + Vector3{0, 0.25f, 0});
    heli.transform().SetEulerAngles({0, 90, 0});
    Look paint{MeshKind::Capsule, kOlive, "metal"};
    s.Solid("Cabin", heli, paint, {0, 1.6f, 0}, {2.6f, 1.5f, 2.6f}, {90, 0, 0});
    s.Piece("Glass", heli, {MeshKind::Sphere, {0.35f, 0.5f, 0.6f}}, {0, 1.8f, 2.4f}, {1.8f, 1.2f, 1.4f});
    s.Piece("Tail", heli, {MeshKind::Cylinder, kOlive, "metal"}, {0, 2.0f, -5.2f}, {0.45f, 3.2f, 0.45f}, {90, 0, 0});
    s.Piece("Fin", heli, {MeshKind::Box, kOlive, "metal"}, {0, 2.8f, -8.2f}, {0.15f, 1.6f, 1.0f});
    for (float x : {-1.2f, 1.2f}) s.Piece("Skid", heli, {MeshKind::Box, kBlack}, {x, 0.1f, 0}, {0.12f, 0.12f, 5});
    GameObject& top = s.scene.CreateObject("Top_Rotor", &heli);
    top.transform().SetLocalPosition({0, 3.4f, 0});
    for (float yaw : {0.0f, 90.0f}) s.Piece("Blade", top, {MeshKind::Box, kBlack}, {0, 0, 0}, {0.35f, 0.06f, 13}, {0, yaw, 0});
    GameObject& tailRotor = s.scene.CreateObject("Tail_Rotor", &heli);
    tailRotor.transform().SetLocalPosition({0.3f, 2.8f, -8.4f});
    s.Piece("Blade", tailRotor, {MeshKind::Box, kBlack}, {0, 0, 0}, {0.05f, 2.2f, 0.2f});
    auto& flights = heli.AddComponent<ClipPlayer>();
    flights.AddClip("scene", {.length = 12, .loop = false});
    flights.AddClip("scene_2", {.length = 20, .loop = true});
    flights.AddClip("scene_end", {.length = 10, .loop = false});
    out.topRotor = &top;
    return heli;
}

}  // namespace

LevelMissions BuildMissionObjects(Scene& scene, const LevelGround& ground, const LevelMap& map) {
    Scenery s{scene, ground};
    LevelMissions out;
    GameObject& group = scene.CreateObject("gerador2");
    for (int n = 1; n <= 4; ++n) out.generators[static_cast<std::size_t>(n - 1)] = &BuildGenerator(s, group, n);

    Vector3 door = map.postEntry->transform().position();
    out.radioPoint = &Volume(scene, "Radio_Point", door + Vector3{0, 1.5f, 0}, {8, 4, 6},
                             map.postEntry->transform().eulerAngles().y);
    out.pickup = &Volume(scene, "Mission_End", map.pad->transform().position() + Vector3{0, 1.5f, 0}, {20, 4, 20});
    out.helicopter = &BuildHelicopter(s, map, out);

    GameObject& end = scene.CreateObject("End_Camera");
    end.transform().SetPosition(map.pad->transform().position() + Vector3{-18, 9, -22});
    end.transform().LookAt(map.pad->transform().position());
    auto& lens = end.AddComponent<Camera>();
    lens.depth = 10;
    lens.farClipPlane = 800;
    end.SetActive(false);
    out.endCamera = &end;
    return out;
}

}  // namespace drav::content::level
