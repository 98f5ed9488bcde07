// The level hub's per-frame step in a level with 120 monsters, against the five bare ray
// casts that step makes. Everything else the step does (health, dialog line, countdown
// text, lockouts, camera glide) should stay small beside the rays: the two figures are
// compared as a ratio in one run.
#include "core/ui_control.h"
#include "tests/core/hub_scene.h"
#include "tests/support/game_engine.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <benchmark/benchmark.h>

#include <string>

namespace drav {
namespace {

constexpr int kMonsters = 120;
constexpr float kFrameTime = 1.0f / 60.0f;

/// A hub with its five ray origins fanned out over a snowfield where 120 monsters (a
/// body capsule and a head sphere each) stand in rows from 4 to 100 units ahead.
struct HubBench : test::GameEngine {
    test::HubScene<UIControl> level{engine};
    UIControl& hub = *level.hub;

    HubBench() {
        Scene& scene = engine.scene();
        {
            Scene::BuildScope build(scene);
            GameObject& ground = scene.CreateObject("Ground");
            ground.AddComponent<BoxCollider>().size = {400, 1, 400};
            ground.transform().SetPosition({0, -1.5f, 0});
            for (int i = 0; i < kMonsters; ++i) {
                GameObject& body = scene.CreateObject("monster_" + std::to_string(i));
                body.tag = "monster";
                body.AddComponent<CapsuleCollider>();
                body.transform().SetPosition({static_cast<float>(i % 12) * 3 - 16.5f, 0,
                                              4 + static_cast<float>(i / 12) * 10});
                GameObject& head = scene.CreateObject("Head", &body);
                head.tag = "monster";
                head.AddComponent<SphereCollider>().radius = 0.25f;
                head.transform().SetLocalPosition({0, 1.2f, 0});
            }
            Ref<GameObject>* origins[] = {&hub.see_target, &hub.see_target2, &hub.see_target3,
                                          &hub.see_target4, &hub.see_target5};
            const Vector3 directions[] = {
                {0, 0, 1}, {-0.1f, 0, 1}, {0.1f, 0, 1}, {0, -0.05f, 1}, {0, 0.2f, 1}};
            for (int n = 0; n < 5; ++n) {
                GameObject& o =
                    scene.CreateObject("see_target" + std::to_string(n + 1), hub.player.get());
                o.transform().SetLocalPosition({0, 0.3f, 0});
                *origins[n] = &o;
                hub.tester.push_back(directions[n]);
            }
        }
        // Frame time without stepping the engine: only the hub runs below. The physics
        // phase runs once, as after any frame, so the new colliders are settled in the
        // world before timing.
        engine.time().deltaTime = kFrameTime;
        engine.Service<PhysicsWorld>().Step(0);
    }

    /// Keeps every step busy: a health that regenerates, a dialog line, a running
    /// countdown and shot lockout, a pending left-hand shot that never fires.
    void Busy() {
        hub.heath = 60;
        hub.dialog = true;
        hub.text_n = 64;
        hub.text_end = 66;
        hub.timer_dialog = 0;
        hub.ready_generate = 2;
        hub.gererate_time = 200;
        hub.play_animation = true;
        hub.speed_fire_pistol = 1000;
        hub.time_animation = 0;
        hub.start_game_now = true;
    }
};

void BM_HubFrame(benchmark::State& state) {
    HubBench b;
    for (auto _ : state) {
        b.Busy();
        b.hub.Update();
        benchmark::DoNotOptimize(b.hub.Monster_selected);
    }
    state.counters["monsters"] = kMonsters;
}
BENCHMARK(BM_HubFrame)->Unit(benchmark::kMicrosecond);

/// The five rays alone, from the same origins in the same directions.
void BM_FiveRays(benchmark::State& state) {
    HubBench b;
    const Ref<GameObject> origins[] = {b.hub.see_target, b.hub.see_target2, b.hub.see_target3,
                                       b.hub.see_target4, b.hub.see_target5};
    RaycastHit hit;
    for (auto _ : state) {
        for (int n = 0; n < 5; ++n) {
            const Transform& t = origins[n].get()->transform();
            benchmark::DoNotOptimize(Physics::Raycast(
                t.position(), t.TransformDirection(b.hub.tester[static_cast<std::size_t>(n)]),
                hit));
        }
    }
    state.counters["monsters"] = kMonsters;
}
BENCHMARK(BM_FiveRays)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace drav

BENCHMARK_MAIN();
