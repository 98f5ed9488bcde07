// One frame of N monsters hunting a player over the level-sized navigation map, against
// the same N agents doing nothing but chase (the crowd update and one destination call
// each), and against those chasers carrying the monster's body with its six hit-zone
// colliders and casting the monster's eye ray every frame (the bare physics queries: the
// colliders follow their agent, the ray is cast, nothing else). The monsters add their
// growl and step timers, the strike and chase rules, the animation moving the hit zones
// and what they do with what the eye sees; the ratios of the figures in one run are the
// cost of the physics and of the behaviour on top of the crowd.
//
// Frames are timed in the steady state of a long hunt: after 1200 frames (40 s) the
// monsters are bunched round the player, where the first frames of a hunt, with the
// monsters still spread out, cost a fraction of it. N runs over 30, 60, 120 and 240 so
// that the growth of both against N shows. Pin it to one core for the single-core figure:
// `taskset -c 0 build/bench/monster_bench`.

#include "bench/nav/nav_level.h"

#include "content/templates/monster.h"
#include "monsters/monster.h"
#include "monsters/monster_attack.h"
#include "monsters/shagi_monster.h"
#include "platform/anim/animation_player.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/physics.h"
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

/// The monster's eye ray every frame, and nothing done with what it meets.
class Looker : public Component {
  public:
    Ref<GameObject> eye;
    int seen = 0;
    void Update() override {
        if (GameObject* e = eye.get()) {
            RaycastHit hit;
            const Transform& t = e->transform();
            seen += Physics::Raycast(t.position(), t.forward(), hit, kSightRange);
        }
    }
    static constexpr float kSightRange = 150;  // the monster's
};

enum class Hunter { Chaser, Looker, Monster };

/// The level map, the player running round a 60 m circle at 2 m/s, and `count` hunters
/// at the same start points for every variant.
struct Hunt : test::GameEngine {
    Scene& scene = engine.scene();
    TerrainCollider* ground = nullptr;
    GameObject* player = nullptr;
    int frame = 0;

    Hunt(Hunter kind, int count) {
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
            if (kind == Hunter::Monster) {
                engine.templates().Instantiate(scene, kMonsterTemplate, on, Quaternion::identity());
                continue;
            }
            if (kind == Hunter::Looker) {
                // The monster's body without its behaviour, its voice or its animation.
                GameObject& m = *engine.templates().Instantiate(scene, kMonsterTemplate, on,
                                                                Quaternion::identity());
                for (Component* c : std::vector<Component*>{m.GetComponent<Monster>(),
                                                            m.GetComponent<MonsterAttack>(),
                                                            m.GetComponent<shagi_monster>(),
                                                            m.transform()
                                                                .Find("monster_v3")
                                                                ->gameObject()
                                                                .GetComponent<AnimationPlayer>()})
                    scene.Destroy(*c);
                m.GetComponent<NavMeshAgent>()->speed = 3;
                m.AddComponent<Chaser>().target = player;
                m.AddComponent<Looker>().eye = &m.transform().Find("GLAZA")->gameObject();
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
    Hunt hunt(Hunter::Chaser, static_cast<int>(state.range(0)));
    for (auto _ : state) hunt.Frame();
    state.counters["agents"] = hunt.Hunters();
}

void BM_HuntFrame_CrowdQueries(benchmark::State& state) {
    Hunt hunt(Hunter::Looker, static_cast<int>(state.range(0)));
    for (auto _ : state) hunt.Frame();
    state.counters["agents"] = hunt.Hunters();
    int seen = 0;
    for (const Looker* l : hunt.scene.FindObjectsOfType<Looker>()) seen += l->seen;
    state.counters["hits"] = seen;
}

void BM_HuntFrame_Monsters(benchmark::State& state) {
    Hunt hunt(Hunter::Monster, static_cast<int>(state.range(0)));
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
BENCHMARK(BM_HuntFrame_CrowdQueries)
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
