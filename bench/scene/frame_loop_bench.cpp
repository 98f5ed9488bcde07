// Per-frame cost of the scene's update passes against a plain loop of the same virtual
// calls: what the engine's bookkeeping (lifecycle flags, start queue, destruction pass,
// routines, hooks) adds on top of calling Update and LateUpdate.
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace drav {
namespace {

constexpr int kObjects = 10000;

struct Ticker : Component {
    int ticks = 0;
    void Update() override { ++ticks; }
    void LateUpdate() override { benchmark::DoNotOptimize(ticks); }
};

void BM_EngineFrame(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < kObjects; ++i) engine.scene().CreateObject("o").AddComponent<Ticker>();
    engine.Step(0.016f);
    for (auto _ : state) engine.Step(0.016f);
    state.counters["objects"] = kObjects;
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

/// The same objects and virtual calls without the engine's bookkeeping.
void BM_PlainVirtualLoop(benchmark::State& state) {
    Engine engine;  // components need a registry to be created
    std::vector<Component*> list;
    for (int i = 0; i < kObjects; ++i)
        list.push_back(&engine.scene().CreateObject("o").AddComponent<Ticker>());
    for (auto _ : state) {
        for (Component* c : list) c->Update();
        for (Component* c : list) c->LateUpdate();
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = kObjects;
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace drav

BENCHMARK_MAIN();
