// A frame of the radar sweep turning at its default speed over a ring of tagged boxes,
// each marked as the sweep crosses it (a marker copied, faded and removed), against the
// same sweep over empty ground: the ratio shows what marking costs per frame.
#include "content/game/register_game.h"
#include "content/missions/radar_pings.h"
#include "missions/radar.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace drav {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

void SweepFrame(benchmark::State& state) {
    const int things = static_cast<int>(state.range(0));
    Engine engine;
    content::RegisterGame(engine);
    Scene& scene = engine.scene();
    scene.CreateObject("Player");
    GameObject& node = scene.CreateObject("Sweep");
    node.transform().SetPosition({0, 1, 0});
    node.transform().SetLocalEulerAngles({90, 0, 0});
    auto& radar = node.AddComponent<Radar>();
    radar.pfRadarPing = {std::string(content::kRadarPingMonster)};
    radar.radarLayerMask = ~0;
    radar.sweepTransform = &node;
    // Monsters in three rings, 40 to 120 m out, so the ray often crosses several at once.
    for (int i = 0; i < things; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(things);
        float r = 40.0f + 40.0f * static_cast<float>(i % 3);
        GameObject& m = scene.CreateObject("Monster");
        m.tag = "monster";
        m.transform().SetPosition({r * std::cos(a), 1, r * std::sin(a)});
        m.AddComponent<BoxCollider>().size = {1, 2, 1};
    }
    engine.Run(240, kFrameTime);  // four turns: markers come and go at their steady rate
    for (auto _ : state) engine.Step(kFrameTime);
}

BENCHMARK(SweepFrame)->Arg(0)->Arg(200);

}  // namespace
}  // namespace drav

BENCHMARK_MAIN();
