// Server capacity: rooms of two players, each sending 60 remote calls a second, added
// step by step until the relay's p99 latency passes 5 ms. netserver is single-threaded,
// so it runs on one core; its CPU share per step is read from /proc.
#include "bench/net/latency_stats.h"
#include "bench/net/load_bots.h"
#include "tests/net/server_process.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace drav::net::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Climbs the steps in order and stops at the first that fails, so the reported count is the last
// step that passed, in jumps of 100 rooms, and 0 when the first one fails.
void BM_ServerCapacity(benchmark::State& state) {
    constexpr int kThreads = 4;
    constexpr double kCallsPerSecond = 60;
    constexpr double kLimitUs = 5000;
    // Every step must divide by kThreads: 100 / 4 gives 25 rooms a thread. A step of 150 would
    // give 37, or 148 rooms in all, and the wait for 300 players would run out.
    const std::vector<int> steps = {100, 200, 300, 400, 500, 600, 700, 800};
    // The last step has 800 rooms and 1600 players, all from one address, so the per-address
    // limits must be as high as the total one.
    test::ServerProcess server({"--max-peers", "1700", "--max-peers-per-address", "1700",
                                "--max-pending-per-address", "1700", "--max-rooms", "900",
                                "--log-level", "warn"});
    if (server.Port() == 0) {
        state.SkipWithError("netserver did not start");
        return;
    }
    const auto epoch = Clock::now();
    std::vector<std::unique_ptr<BotThread>> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.push_back(std::make_unique<BotThread>(i, server.Port(), kCallsPerSecond,
                                                      steps.back() / kThreads, epoch));

    int passed = 0;
    double p99At500 = 0, cpuAt500 = 0;
    for (auto _ : state) {
        for (const int rooms : steps) {
            // A total, not an addition: going from 100 to 200 rooms keeps the 25 each thread has
            // and opens 25 more.
            for (auto& t : threads) t->SetRooms(rooms / kThreads);
            const auto deadline = Clock::now() + std::chrono::seconds(20);
            auto playing = [&] {
                int n = 0;
                for (auto& t : threads) n += t->Playing();
                return n;
            };
            while (playing() < rooms * 2 && Clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::this_thread::sleep_for(std::chrono::seconds(1));  // settle
            // Three windows; the median one counts, so a moment of other load on the machine
            // does not decide the step.
            std::vector<double> windowP99, windowP50, windowLate, windowCpu, windowRate;
            for (int w = 0; w < 3; ++w) {
                for (auto& t : threads) t->StartMeasuring();
                const double cpu0 = server.CpuSeconds();
                const auto t0 = Clock::now();
                std::this_thread::sleep_for(std::chrono::seconds(2));
                std::vector<double> latencies, lateness;
                // Appends each thread's samples to the same two vectors, so the quantiles below
                // are over all players together and not a mean of per-thread figures.
                for (auto& t : threads) t->StopMeasuring(latencies, lateness);
                const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
                windowCpu.push_back((server.CpuSeconds() - cpu0) / seconds);
                windowRate.push_back(static_cast<double>(latencies.size()) / seconds);
                windowP50.push_back(Quantile(latencies, 0.5));
                windowP99.push_back(Quantile(latencies, 0.99));
                windowLate.push_back(Quantile(lateness, 0.99));
            }
            // Quantile sorts its vector in place, so the three window figures printed below run
            // from lowest to highest, not in the order measured.
            const double p50 = Quantile(windowP50, 0.5), p99 = Quantile(windowP99, 0.5),
                         cpu = Quantile(windowCpu, 0.5);
            std::fprintf(stderr,
                         "rooms %5d  players %5d  relays/s %7.0f  p50 %6.0f us  p99 %6.0f us "
                         "(windows %.0f/%.0f/%.0f)  "
                         "server cpu %3.0f%%  loader late p99 %5.0f us\n",
                         rooms, playing(), Quantile(windowRate, 0.5), p50, p99, windowP99[0],
                         windowP99[1], windowP99[2], cpu * 100, Quantile(windowLate, 0.5));
            if (rooms == 500) {
                p99At500 = p99;
                cpuAt500 = cpu;
            }
            // The player count is checked too, because a step short of players puts less load on
            // the server and could show a low p99.
            if (playing() < rooms * 2 || p99 > kLimitUs) break;
            passed = rooms;
        }
    }
    state.counters["rooms_p99_within_5ms"] = passed;
    state.counters["p99_us_at_500_rooms"] = p99At500;
    state.counters["server_cpu_at_500_rooms"] = cpuAt500;
}
// A second iteration would start with the rooms of the last ramp already open, since the bots
// never close a room between steps.
BENCHMARK(BM_ServerCapacity)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace drav::net::bench
