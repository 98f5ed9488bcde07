// A frame of the weapon page: the menu, its 16 price badges (each reads its ownership key
// from the settings store every frame) and the rest of the canvas. Against the same page
// with every weapon owned (the badges are gone), the ratio shows what the per-frame store
// reads of the badges cost.
#include "tests/menu/menu_fixture.h"

#include "menu/saved_keys.h"

#include <benchmark/benchmark.h>

namespace drav {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

void WeaponPageFrame(benchmark::State& state, bool everythingOwned) {
    test::MenuLevel m;
    if (everythingOwned)
        for (std::string_view key : SavedKeys::Ownership) Prefs::SetInt(key, 1);
    m.Build();
    m.menu->SelectLevel(0);
    m.engine.Run(3, kFrameTime);  // owned badges leave in these frames
    for (auto _ : state) m.engine.Step(kFrameTime);
}

void BM_WeaponPageWithBadges(benchmark::State& state) { WeaponPageFrame(state, false); }
void BM_WeaponPageAllOwned(benchmark::State& state) { WeaponPageFrame(state, true); }

BENCHMARK(BM_WeaponPageWithBadges);
BENCHMARK(BM_WeaponPageAllOwned);

}  // namespace
}  // namespace drav

BENCHMARK_MAIN();
