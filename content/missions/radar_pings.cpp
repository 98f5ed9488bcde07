/*
 * Builds the radar's marker templates from one table. Registration stores a builder for each row
 * under its name, and no object exists until the library runs that builder with a scene. The row's
 * tint colours both the renderer and the ping component.
 */
#include "content/missions/radar_pings.h"

#include "missions/radar_ping.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/math/color.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/template_library.h"

#include <string>

namespace drav::content {
namespace {

constexpr float kMarkerSize = 10;  // metres across: a few pixels on the radar's 300 m view

struct Marker {
    std::string_view name;
    Color tint;
    bool facesPlayer;
};
constexpr Marker kMarkers[] = {
    {kRadarPingMonster, Color(0.95f, 0.15f, 0.1f), false},
    {kRadarPingTarget, Color(0.2f, 0.9f, 0.3f), true},
    {kRadarPingAmmo, Color(0.95f, 0.85f, 0.2f), false},
    {kRadarPingCoins, Color(1.0f, 0.65f, 0.1f), false},
};

GameObject& BuildMarker(Scene& scene, const Marker& m) {
    GameObject& marker = scene.CreateObject(std::string(m.name));
    // The radar camera's culling mask holds this layer alone, so a marker on another layer would
    // not show there.
    marker.layer = kRadarLayer;
    // A flattened sphere: a round disc in the local X-Y plane.
    marker.transform().SetLocalScale({kMarkerSize, kMarkerSize, 0.05f});
    auto& picture = marker.AddComponent<MeshRenderer>(MeshKind::Sphere, m.tint);
    picture.castShadows = false;
    picture.receiveShadows = false;
    auto& ping = marker.AddComponent<RadarPing>();
    ping.color = m.tint;
    ping.active_R = m.facesPlayer;
    return marker;
}

}  // namespace

void RegisterRadarPings(TemplateLibrary& library) {
    // The lambda captures the row by value, so the stored builder does not depend on the loop's
    // reference.
    for (const Marker& m : kMarkers)
        library.Register(std::string(m.name),
                         [m](Scene& scene) -> GameObject& { return BuildMarker(scene, m); });
}

}  // namespace drav::content
