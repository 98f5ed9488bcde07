#include "content/level/level_monsters.h"

#include "content/level/level_map.h"
#include "content/level/level_squad.h"
#include "content/level/scenery.h"
#include "content/templates/monster.h"
#include "content/templates/monster_parts.h"
#include "monsters/enemu_create.h"
#include "monsters/enemy_trigger.h"
#include "monsters/shagi_derevo.h"
#include "platform/math/mathf.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

#include <initializer_list>
#include <string>

namespace drav::content::level {

namespace {

// A hidden group under "Enemy" with monsters at map points, each turned toward `facing`.
GameObject& Group(Scene& scene, const LevelGround& ground, GameObject& enemy, std::string name,
                  std::initializer_list<Vector2> spots, Vector2 facing) {
    GameObject& group = scene.CreateObject(std::move(name), &enemy);
    TemplateLibrary& templates = Engine::Current().templates();
    for (Vector2 at : spots)
        templates.Instantiate(scene, kMonsterTemplate, ground.On(at.x, at.y),
                              Quaternion::Euler(0, YawTowards(at, facing), 0), &group);
    group.SetActive(false);
    return group;
}

// A point `offset` metres to the side of the way (to its right for a positive offset),
// `along` metres from its start.
Vector2 BesideTheWay(float along, float offset) {
    const auto& route = RouteThroughLevel();
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        Vector2 a = route[i], b = route[i + 1];
        float length = Vector2::Distance(a, b);
        if (along > length && i + 2 < route.size()) {
            along -= length;
            continue;
        }
        Vector2 dir = (b - a) / length;
        return a + dir * along + Vector2{dir.y, -dir.x} * offset;
    }
    return route.back();
}

float LengthOfTheWay() {
    const auto& route = RouteThroughLevel();
    float length = 0;
    for (std::size_t i = 0; i + 1 < route.size(); ++i)
        length += Vector2::Distance(route[i], route[i + 1]);
    return length;
}

// A zone volume `across` metres across (40 unless given) and 12 m high standing on the
// ground at `at`.
EnemyTrigger& Zone(Scene& scene, const LevelGround& ground, std::string name, Vector2 at,
                   int firstLine, int lastLine, float across = 40) {
    EnemyTrigger& zone =
        AddZoneVolume(scene, std::move(name), ground.On(at.x, at.y, 4), {across, 12, across});
    zone.text_n = firstLine;
    zone.text_end = lastLine;
    return zone;
}

// The volumes that ask for a gate's doors stand across the whole valley before it: a
// player who strays from the straight way to the gate must still ask, or would find the
// doors shut for good.
constexpr float kDoorZone = 300;

}  // namespace

LevelMonsters BuildMonsters(Scene& scene, const LevelGround& ground, GameObject& player,
                            GameObject& settings) {
    LevelMonsters out;
    GameObject& enemy = scene.CreateObject("Enemy");
    out.enemy = &enemy;
    Vector2 camp{kPlayerStart.x, kPlayerStart.z};
    out.firstWave = &Group(
        scene, ground, enemy, "Enemy_1",
        {camp + Vector2{-95, -10}, camp + Vector2{-110, 14}, camp + Vector2{-130, -4}}, camp);
    out.secondWave = &Group(scene, ground, enemy, "Enemy_2",
                            {camp + Vector2{-40, 95}, camp + Vector2{-60, -100}}, camp);
    out.ahead.push_back(
        &Group(scene, ground, enemy, "Enemy_Generators",
               {kGenerators[1] + Vector2{30, 25}, kGenerators[2] + Vector2{-20, -30},
                kGenerators[3] + Vector2{25, -20}},
               kGenerators[0]));
    out.ahead.push_back(&Group(
        scene, ground, enemy, "Enemy_Gate",
        {kGate352 + Vector2{-60, 10}, kGate352 + Vector2{-75, -15}, kGate352 + Vector2{-90, 5}},
        kGate352));
    out.ahead.push_back(&Group(scene, ground, enemy, "Enemy_Village",
                               {{700, 1330}, {660, 1280}, {735, 1270}, {690, 1370}}, kGate354));

    GameObject& spawners = scene.CreateObject("Enemy_create", &enemy);
    // One spawner beside the middle of each seventh of the way, on alternate sides: the
    // generators stand close together on a short stretch of it, and are fed by one.
    constexpr int kSpawners = 7;
    const float way = LengthOfTheWay();
    for (int i = 0; i < kSpawners; ++i) {
        Vector2 at = BesideTheWay(way * (static_cast<float>(i) + 0.5f) / kSpawners,
                                  i % 2 ? 450.0f : -450.0f);
        at = {Mathf::Clamp(at.x, kMapMin + 120, kMapMax - 120),
              Mathf::Clamp(at.y, kMapMin + 120, kMapMax - 120)};
        EnemuCreate& spawner = AddMonsterSpawner(scene, "EnemyCreator_" + std::to_string(i + 1),
                                                 ground.On(at.x, at.y, 2), player, settings);
        spawner.transform().SetParent(&spawners.transform());
    }
    spawners.SetActive(false);
    out.spawners = &spawners;
    return out;
}

void BuildZones(Scene& scene, const LevelGround& ground, const LevelMap& map,
                const LevelMonsters& monsters, const LevelSquad& squad, GameObject& player,
                GameObject& flashlight, GameObject& snow) {
    auto daylight = [&](EnemyTrigger& zone) {
        zone.flashlight = &flashlight;
        zone.sun = map.sun;
        zone.snow = &snow;
    };
    const auto& route = RouteThroughLevel();
    // "Perhaps one of the generators is out of order." at the first shed.
    EnemyTrigger& generators = Zone(scene, ground, "Zone_Generators", kGenerators[0], 2, 2);
    generators.EnemyOn = monsters.ahead[0];
    generators.EnemyOff = monsters.firstWave;  // what is left of the camp's wave stays behind
    daylight(generators);

    // Door 352: headquarters opens it some seconds after the player asks.
    EnemyTrigger& gate352 =
        Zone(scene, ground, "Zone_Door_352", (route[4] + kGate352) * 0.5f, 68, 71, kDoorZone);
    gate352.EnemyOn = monsters.ahead[1];
    gate352.EnemyOff = monsters.secondWave;
    gate352.door = true;
    gate352.DOOR_L = map.gates[0].left;
    gate352.DOOR_R = map.gates[0].right;
    gate352.timer_end = 16;
    daylight(gate352);

    EnemyTrigger& checkpoint =
        Zone(scene, ground, "Zone_Checkpoint", {kCheckpoint.x, kCheckpoint.z}, 89, 89);
    checkpoint.EnemyOn = monsters.ahead[1];
    checkpoint.EnemyOff = monsters.ahead[0];
    checkpoint.SavePlayer = true;
    checkpoint.Checkpoint = 1;
    daylight(checkpoint);

    EnemyTrigger& village = Zone(scene, ground, "Zone_Village", route[9], 72, 75);
    village.EnemyOn = monsters.ahead[2];
    village.EnemyOff = monsters.ahead[1];
    daylight(village);

    EnemyTrigger& gate354 =
        Zone(scene, ground, "Zone_Door_354", (route[9] + kGate354) * 0.5f, 76, 78, kDoorZone);
    gate354.EnemyOn = monsters.ahead[2];
    gate354.EnemyOff = monsters.ahead[1];
    gate354.door = true;
    gate354.DOOR_L = map.gates[1].left;
    gate354.DOOR_R = map.gates[1].right;
    gate354.timer_end = 14;
    daylight(gate354);

    // The bridge: on it the squad waits at the far end instead of keeping formation.
    float cx = RiverX(kBridgeZ);
    GameObject& wait = scene.CreateObject("Bridge_Wait");
    wait.transform().SetPosition(ground.On(cx - kBridgeHalfLength - 12, kBridgeZ));
    const Vector3 endSize{6, 4, 8};
    for (bool exit : {false, true}) {
        float x = exit ? cx - kBridgeHalfLength - 2 : cx + kBridgeHalfLength + 2;
        Shagi_derevo& end = AddBridgeVolume(scene, exit ? "Bridge_Exit" : "Bridge_Entry",
                                            {x, kBridgeDeckHeight + 1.5f, kBridgeZ}, endSize, exit);
        end.John = squad.chris;
        end.Mike = squad.fred;
        end.Doni = squad.sam;
        end.TargetAIFriends = &wait;
        end.Player = &player;
    }
    AddMonsterWarning(scene, player);
}

}  // namespace drav::content::level
