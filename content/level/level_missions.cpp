#include "content/level/level_missions.h"

#include "content/missions/radar_cover.h"
#include "content/templates/monster.h"
#include "missions/generate.h"
#include "missions/mission.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <algorithm>
#include <string>

namespace drav::content::level {

namespace {

// Drowning volumes along the river, each box a short stretch so that it keeps inside the
// winding water; their tops lie a little under the surface.
void BuildDrowning(Scene& scene, const MissionLinks& links) {
    constexpr float kStretch = 40;
    constexpr float kDepth = 3.4f;
    for (float z0 = kMapMin; z0 < kMapMax; z0 += kStretch) {
        float z1 = std::min(z0 + kStretch, kMapMax);
        float mid = (z0 + z1) / 2;
        BuildDeepWater(scene, {RiverX(mid), kWaterLevel - 0.6f - kDepth, mid},
                       {2 * kRiverHalfWidth - 20, kDepth, z1 - z0}, links);
    }
}

}  // namespace

LevelMissions BuildMissionObjects(Scene& scene, const LevelGround& ground, const LevelMap& map,
                                  const MissionLinks& links, GameObject* enemy) {
    LevelMissions out;
    std::array<Vector3, 4> sheds;
    for (std::size_t i = 0; i < sheds.size(); ++i)
        sheds[i] = ground.On(kGenerators[i].x, kGenerators[i].y);
    std::array<generate*, 4> generators = BuildGenerators(scene, links, sheds);

    Vector3 pad = map.pad->transform().position() + Vector3{0, 0.25f, 0};
    out.helicopter = BuildHelicopter(scene, pad);
    Vector3 door = map.postEntry->transform().position();
    // The boss waits, hidden, behind the pad; the end of the countdown on "Normal" and
    // "Survivor" brings it out between the player and the helicopter.
    const Vector2 lair = kHelicopterPad + Vector2{70, 70};
    GameObject* boss = Engine::Current().templates().Instantiate(
        scene, kBossTemplate, ground.On(lair.x, lair.y), Quaternion::Euler(0, 225, 0));
    if (boss) boss->SetActive(false);
    out.boss = boss;
    out.radio = &BuildRadioPoint(scene, door, links, out.helicopter, boss);
    out.end = BuildEndScreen(scene, pad + Vector3{-24, 10, -28}, *out.helicopter.body, links);
    BuildPickup(scene, pad, {20, 4, 20}, links, *out.radio, out.end, out.helicopter, enemy);

    // The radar points at each generator in turn, then at the post, then at the pad.
    out.radar = BuildRadar(scene, links, generators[0]->gameObject());
    if (out.radar.cover) out.radar.cover->panels.push_back(out.end.ui);
    const Vector3 waypoint{14, 4, 14};
    for (std::size_t i = 0; i < generators.size(); ++i) {
        GameObject& next =
            i + 1 < generators.size() ? generators[i + 1]->gameObject() : out.radio->gameObject();
        BuildRadarWaypoint(scene, "Waypoint_" + std::to_string(i + 1), sheds[i], waypoint,
                           out.radar, next);
    }
    BuildRadarWaypoint(scene, "Waypoint_Post", door, waypoint, out.radar, *map.pad);

    BuildDrowning(scene, links);
    return out;
}

}  // namespace drav::content::level
