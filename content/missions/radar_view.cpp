#include "content/missions/radar_view.h"

#include "content/missions/radar_pings.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <string>

namespace drav::content {

namespace {

constexpr float kReach = 150;  // metres from the middle to the edge: the sweep's length

// A flat shape of the radar layer lying in its parent's X-Z plane (the radar's ground),
// `below` metres under it, so that the marks above draw over it.
GameObject& Flat(Scene& scene, const char* name, GameObject& parent, MeshKind mesh, Color colour,
                 Vector3 at, Vector3 size) {
    GameObject& g = scene.CreateObject(name, &parent);
    g.layer = kRadarLayer;
    g.transform().SetLocalPosition(at);
    g.transform().SetLocalScale(size);
    auto& look = g.AddComponent<MeshRenderer>(mesh, colour);
    look.castShadows = false;
    look.receiveShadows = false;
    return g;
}

}  // namespace

void BuildRadarView(Scene& scene, GameObject& radar, GameObject& display) {
    GameObject& eye = scene.CreateObject("Radar_Camera", &radar);
    eye.transform().SetLocalPosition({0, 300, 0});
    eye.transform().SetLocalEulerAngles({90, 0, 0});  // straight down, the player's forward up
    auto& cam = eye.AddComponent<Camera>();
    cam.orthographic = true;
    cam.orthographicSize = kReach;
    cam.nearClipPlane = 1;
    cam.farClipPlane = 600;
    cam.cullingMask = 1u << kRadarLayer;
    cam.depth = 10;  // after the player's view, over it
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = {0.01f, 0.07f, 0.03f, 1};
    cam.rect = {0.815f, 0.50f, 0.17f, 0.30f};

    // The ground disc and the bearings, well below every mark.
    Flat(scene, "Radar_Ground", radar, MeshKind::Sphere, {0.03f, 0.2f, 0.08f}, {0, -80, 0},
         {2 * kReach, 0.5f, 2 * kReach});
    Flat(scene, "Radar_Ring", radar, MeshKind::Sphere, {0.02f, 0.13f, 0.05f}, {0, -79, 0},
         {kReach, 0.5f, kReach});
    Flat(scene, "Radar_North", radar, MeshKind::Box, {0.1f, 0.45f, 0.18f}, {0, -78, 0},
         {1.2f, 0.5f, 2 * kReach});
    Flat(scene, "Radar_East", radar, MeshKind::Box, {0.1f, 0.45f, 0.18f}, {0, -78, 0},
         {2 * kReach, 0.5f, 1.2f});
    // The player: an arrow in the middle pointing the way the player faces.
    Flat(scene, "Radar_Self", radar, MeshKind::Box, {0.9f, 1.0f, 0.9f}, {0, 60, 0},
         {2.5f, 0.5f, 6});
    Flat(scene, "Radar_SelfTip", radar, MeshKind::Box, {0.9f, 1.0f, 0.9f}, {0, 60, 3},
         {5, 0.5f, 1.8f});
    // The sweep line along the display's X axis, which turns with the sweep ray; it lies
    // 20 m under the display (the display's Z points down), half see-through.
    Flat(scene, "Radar_SweepLine", display, MeshKind::Box, {0.4f, 1.0f, 0.5f, 0.55f},
         {kReach / 2, 0, 20}, {kReach, 2.5f, 0.5f});
}

void AddRadarDot(GameObject& blip, float red, float green, float blue, float size) {
    blip.layer = kRadarLayer;
    auto& look = blip.AddComponent<MeshRenderer>(MeshKind::Sphere, Color{red, green, blue});
    look.castShadows = false;
    look.receiveShadows = false;
    blip.transform().SetLocalScale({size, 0.4f, size});
}

}  // namespace drav::content
