#include "content/level/level_monsters.h"

#include "content/level/level_map.h"
#include "content/level/scenery.h"
#include "content/templates/target_dummy.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

#include <initializer_list>

namespace drav::content::level {

namespace {

// Monsters at map points, each turned toward `facing`.
void Place(Scene& scene, const LevelGround& ground, GameObject& group, std::initializer_list<Vector2> spots,
           Vector2 facing) {
    TemplateLibrary& templates = Engine::Current().templates();
    for (Vector2 at : spots)
        templates.Instantiate(scene, kTargetDummy, ground.On(at.x, at.y),
                              Quaternion::Euler(0, YawTowards(at, facing), 0), &group);
}

}  // namespace

LevelMonsters BuildMonsters(Scene& scene, const LevelGround& ground) {
    RegisterTargetDummy(Engine::Current().templates());
    LevelMonsters out;
    Vector2 camp{kPlayerStart.x, kPlayerStart.z};

    GameObject& first = scene.CreateObject("Enemy_1");
    Place(scene, ground, first, {camp + Vector2{-24, -3}, camp + Vector2{-33, 5}, camp + Vector2{-41, -6}}, camp);
    for (std::size_t i = 0; i < kGenerators.size(); ++i) {
        Vector2 g = kGenerators[i];
        Vector2 from = RouteThroughLevel()[i];
        Vector2 way = (g - from) / Vector2::Distance(g, from);
        Place(scene, ground, first, {g - way * 14 + Vector2{way.y, -way.x} * 5, g - way * 18 - Vector2{way.y, -way.x} * 6},
              from);
    }
    GameObject& second = scene.CreateObject("Enemy_2");
    Place(scene, ground, second, {kGate352 + Vector2{-12, 4}, kGate352 + Vector2{-16, -5}, kGate352 + Vector2{-20, 2}},
          kGenerators[3]);
    GameObject& spawners = scene.CreateObject("Enemy_create");

    for (GameObject* group : {&first, &second, &spawners}) group->SetActive(false);
    out.firstWave = &first;
    out.secondWave = &second;
    out.spawners = &spawners;
    return out;
}

}  // namespace drav::content::level
