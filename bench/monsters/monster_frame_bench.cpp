// One frame of N monsters hunting a player over the level-sized navigation map, against
// the same N agents doing nothing but chase (the crowd update and one destination call
// each). The monsters add their eye ray, growl and step timers, the strike and chase rules
// and their six hit-zone colliders following them; the ratio of the two figures in one run
// is the cost of the behaviour on top of the crowd.
//
// Frames are timed in the steady state of a long hunt: after 1200 frames (40 s) the
// monsters are bunched round the player, where the first frames of a hunt, with the
// monsters still spread out, cost a fraction of it. N runs over 30, 60, 120 and 240 so
// that the growth of both against N shows. Pin it to one core for the single-core figure:
// `taskset -c 0 build/bench/monster_bench`.

#include "bench/nav/nav_level.h"

#include "content/templates/monster.h"
#include "monsters/monster.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/terrain_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "tests/support/game_engine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

namespace drav {
namespace {

constexpr float kFrame = 1.0f / 30;
constexpr int kSettleFrames = 1200;  // the hunt runs this long before frames are timed
constexpr int kTimedFrames = 600;
const Vector3 kCentre(2000, 0, 2000);

// Baked once per machine and kept between runs.
std::filesystem::path CacheDir() {
    return std::filesystem::temp_directory_path() / "drav617-monster-bench-navmesh";
}

/// Calls SetDestination on its agent every frame: the crowd's work without a behaviour.
class Chaser : public Component {
  public:
    Ref<GameObject> target;
    void Update() override {
        if (GameObject* t = target.get())
            gameObject().GetComponent<NavMeshAgent>()->SetDestination(t->transform().position());
    }
};

/// The level map, the player running round a 60 m circle at 2 m/s, and `count` hunters
/// at the same start points for both variants.
struct Hunt : test::GameEngine {
    Scene& scene = engine.scene();
    TerrainCollider* ground = nullptr;
    GameObject* player = nullptr;
    int frame = 0;

    Hunt(bool monsters, int count) {
        BuildBenchLevel(scene);
        ground = scene.FindObjectOfType<TerrainCollider>();
        NavMeshService& nav = engine.Service<NavMeshService>();
        nav.cacheDirectory = CacheDir();
        nav.EnsureArea(kCentre - Vector3(250, 0, 250), kCentre + Vector3(250, 0, 250));
        player = &scene.CreateObject("Player");
        player->tag = "Player";
        MovePlayer();
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> u(-1, 1);
        int made = 0;
        while (made < count) {
            Vector3 p = kCentre + Vector3(u(rng) * 150, 20, u(rng) * 150), on;
            if (!nav.SamplePosition(p, on, 25)) continue;
            ++made;
            if (monsters) {
                engine.templates().Instantiate(scene, kMonsterTemplate, on, Quaternion::identity());
                continue;
            }
            GameObject& g = scene.CreateObject("Agent");
            g.transform().SetPosition(on);
            g.AddComponent<NavMeshAgent>().speed = 3;
            g.AddComponent<Chaser>().target = player;
        }
        for (int i = 0; i < kSettleFrames; ++i) Frame();  // into the steady state
    }
    void MovePlayer() {
        float a = static_cast<float>(frame) * kFrame * 2.0f / 60.0f;
        Vector3 p = kCentre + Vector3(std::cos(a) * 60, 0, std::sin(a) * 60);
        p.y = ground->SampleHeight(p);
        player->transform().SetPosition(p);
    }
    void Frame() {
        ++frame;
        MovePlayer();
        engine.Step(kFrame);
    }
    int Hunters() const { return static_cast<int>(scene.FindObjectsOfType<NavMeshAgent>().size()); }
};

void BM_HuntFrame_Crowd(benchmark::State& state) {
    Hunt hunt(false, static_cast<int>(state.range(0)));
    for (auto _ : state) hunt.Frame();
    state.counters["agents"] = hunt.Hunters();
}

void BM_HuntFrame_Monsters(benchmark::State& state) {
    Hunt hunt(true, static_cast<int>(state.range(0)));
    for (auto _ : state) hunt.Frame();
    state.counters["agents"] = hunt.Hunters();
    state.counters["striking"] = static_cast<double>([&] {
        int n = 0;
        for (const Monster* m : hunt.scene.FindObjectsOfType<Monster>()) n += m->stoped;
        return n;
    }());
}

BENCHMARK(BM_HuntFrame_Crowd)
    ->Arg(30)
    ->Arg(60)
    ->Arg(120)
    ->Arg(240)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HuntFrame_Monsters)
    ->Arg(30)
    ->Arg(60)
    ->Arg(120)
    ->Arg(240)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace drav

BENCHMARK_MAIN();
