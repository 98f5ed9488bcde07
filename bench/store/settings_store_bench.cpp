#include "platform/store/settings_store.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A scratch data directory for one benchmark, removed afterwards.
class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "drav-store-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// One durable write, as a slider handler or a coin pickup does it.
void BM_SetIntDurable(benchmark::State& state) {
    ScratchDir dir;
    drav::SettingsStore store(dir.Path());
    int coins = 0;
    for (auto _ : state) store.SetInt("CoinsDRAV", ++coins);
}
BENCHMARK(BM_SetIntDurable);

// The same write into the in-memory fallback: the cost without the disk.
void BM_SetIntInMemory(benchmark::State& state) {
    ScratchDir dir;
    std::ofstream(dir.Path() / "file") << "x";
    spdlog::set_level(spdlog::level::off);
    drav::SettingsStore store(dir.Path() / "file" / "data");
    spdlog::set_level(spdlog::level::info);
    int coins = 0;
    for (auto _ : state) store.SetInt("CoinsDRAV", ++coins);
}
BENCHMARK(BM_SetIntInMemory);

// A read, as the look controllers do every frame the view turns.
void BM_GetFloat(benchmark::State& state) {
    ScratchDir dir;
    drav::SettingsStore store(dir.Path());
    store.SetFloat("Speed_Views", 1.5f);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetFloat("Speed_Views"));
}
BENCHMARK(BM_GetFloat);

}  // namespace

BENCHMARK_MAIN();
