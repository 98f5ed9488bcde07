// A squad mate's per-frame step in a yard of 120 rocks, following (the vision ray and the
// stand at its node) and engaged (a shot every frame at a monster 15 m ahead), against the
// bare vision ray and the bare shot. Beside those the rest of the step (gauge, health,
// formation draw, timers) should stay small; the engaged step also turns the mate, which
// moves its colliders for the next query. The figures are compared as ratios in one run.
#include "combat/heath_controller.h"
#include "combat/weapon.h"
#include "content/templates/squad_mate.h"
#include "content/templates/target_dummy.h"
#include "squad/ai_main.h"

#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "tests/support/game_engine.h"

#include <benchmark/benchmark.h>

#include <string>

namespace drav {
namespace {

constexpr int kRocks = 120;
constexpr float kFrameTime = 1.0f / 60.0f;

struct SquadBench : test::GameEngine {
    Scene& scene = engine.scene();
    AIMain* mate = nullptr;
    Weapon* gun = nullptr;
    GameObject* monster = nullptr;

    explicit SquadBench(bool engaged) {
        {
            Scene::BuildScope build(scene);
            GameObject& ground = scene.CreateObject("Terrain_Land");
            ground.AddComponent<BoxCollider>().size = {400, 1, 400};
            ground.transform().SetPosition({0, -0.5f, 0});
            for (int i = 0; i < kRocks; ++i) {
                GameObject& rock = scene.CreateObject("Rock_" + std::to_string(i));
                rock.AddComponent<BoxCollider>().size = {1, 1.5f, 1};
                rock.transform().SetPosition({static_cast<float>(i % 12) * 4 - 22, 0.75f,
                                              30 + static_cast<float>(i / 12) * 6});
            }
        }
        GameObject* g = engine.templates().Instantiate(scene, content::kChris, {0, 0, 0},
                                                       Quaternion::identity());
        mate = g->GetComponent<AIMain>();
        gun = mate->weapon->GetComponent<Weapon>();
        mate->player = g;      // stands at its own node
        mate->speed_fire = 0;  // a shot every frame while engaged
        if (engaged) {
            monster = engine.templates().Instantiate(scene, kTargetDummy, {0, 0, 15},
                                                     Quaternion::Euler(0, 180, 0));
            monster->GetComponent<HeathController>()->health = 1e30f;
        }
        engine.time().deltaTime = kFrameTime;
        engine.Service<PhysicsWorld>().Step(0);
    }

    void KeepEngaged() {
        mate->enemy_see = true;
        mate->Monster_selected = monster;
        mate->timer_reset = 15;
        gun->currentBullets = 1 << 30;
        // The frames around the step would end the finished shot sounds; the step alone
        // does not, so they are ended here.
        mate->SoundEffects->Stop();
    }
};

void BM_MateFollowing(benchmark::State& state) {
    SquadBench b(false);
    for (auto _ : state) {
        b.mate->Update();
        benchmark::DoNotOptimize(b.mate->enemy_see);
    }
}
BENCHMARK(BM_MateFollowing)->Unit(benchmark::kMicrosecond);

void BM_MateEngaged(benchmark::State& state) {
    SquadBench b(true);
    for (auto _ : state) {
        b.KeepEngaged();
        b.mate->Update();
        benchmark::DoNotOptimize(b.mate->heat_monster);
    }
}
BENCHMARK(BM_MateEngaged)->Unit(benchmark::kMicrosecond);

/// The engaged mate's shot alone: the weapon's ray and its hit on the monster.
void BM_WeaponShot(benchmark::State& state) {
    SquadBench b(true);
    b.mate->Update();  // turns the mate to the monster
    b.KeepEngaged();
    b.mate->Update();
    for (auto _ : state) {
        b.gun->currentBullets = 1 << 30;
        b.gun->Fire(false);
    }
}
BENCHMARK(BM_WeaponShot)->Unit(benchmark::kMicrosecond);

/// The vision ray alone, from the same eye in the same direction.
void BM_VisionRay(benchmark::State& state) {
    SquadBench b(false);
    const Transform& eye = b.mate->GLAZA.get()->transform();
    RaycastHit hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Physics::Raycast(eye.position(), eye.TransformDirection({0, 0, 1}), hit));
}
BENCHMARK(BM_VisionRay)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace drav

BENCHMARK_MAIN();
