// How many rooms of two three room servers sharing one lobby carry, each on a core of its
// own, against one server alone on one core, at the same relay p99. Every player connects to
// the first server, as the game does; the lobby places rooms and hands players over. Rooms are
// added step by step until the p99 of the relay passes the limit or players stop getting in.
// A server is single-threaded, so it uses one core at most; --pin 1 also ties each to a core
// of its own and the loader to the others (on a quiet machine only: on a busy one a pinned
// server cannot move away from other work).
//   build/bench/net_cluster_capacity [--step N] [--max-rooms N] [--limit-us U] [--calls C]
//                                    [--threads-per-server N] [--pin 0|1] [--only 1|3]
//                                    [--direct 1]      (--help: every option)
// --direct 1 runs the three servers without a shared lobby, each player pair sent to one of
// them in turn: a control that tells the lobby's cost from the load generator's limits.
#include "bench/net/latency_stats.h"
#include "bench/net/load_bots.h"
#include "tests/net/redis_process.h"
#include "tests/net/server_process.h"

#include <CLI/CLI.hpp>

#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace drav::net::bench {
namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int step = 100;            ///< rooms added per server and step
    int maxRooms = 1000;       ///< per server
    double limitUs = 5000;     ///< relay p99 that still counts as carried
    double calls = 60;         ///< remote calls per player and second (the game's rate)
    int threadsPerServer = 4;  ///< loader threads per server of the run
    bool pin = false;          ///< each server on a core of its own, the loader off them
    int only = 0;              ///< run only the one-server (1) or three-server (3) ramp
    bool direct = false;       ///< three servers without a shared lobby, players spread evenly
};

struct Step {
    int rooms = 0;
    int playing = 0;
    double p50 = 0, p99 = 0, late = 0;
};

void Pin(pid_t pid, int core) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    sched_setaffinity(pid, sizeof set, &set);
}

// Keeps the loader off the servers' cores.
void PinLoaderAwayFrom(int firstCore, int count) {
    cpu_set_t set;
    CPU_ZERO(&set);
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    for (int c = 0; c < cores; ++c) {
        if (c < firstCore || c >= firstCore + count) CPU_SET(c, &set);
    }
    sched_setaffinity(0, sizeof set, &set);
}

// The largest step whose relay p99 stays within the limit, with the steps printed on the way.
Step Ramp(int servers, const Options& o) {
    constexpr int kFirstCore = 1;
    const std::vector<std::string> common = {"--max-peers",
                                             "4000",
                                             "--max-peers-per-address",
                                             "4000",
                                             "--max-pending-per-address",
                                             "4000",
                                             "--max-rooms",
                                             "2000",
                                             "--log-level",
                                             "warn",
                                             "--room-action-rate",
                                             "1000",
                                             "--room-action-burst",
                                             "1000"};
    std::unique_ptr<test::RedisProcess> redis;
    std::filesystem::path secret, password;
    std::vector<std::unique_ptr<test::ServerProcess>> processes;
    for (int i = 0; i < servers; ++i) {
        std::vector<std::string> args = common;
        if (servers > 1 && !o.direct) {
            if (!redis) {
                // Redis asks for a password, as a lobby's should.
                const std::string pass = "the capacity run's Redis password";
                redis = std::make_unique<test::RedisProcess>(pass);
                if (redis->Port() == 0) {
                    std::fprintf(stderr, "redis-server did not start\n%s", redis->Log().c_str());
                    std::exit(1);
                }
                const auto tmp = std::filesystem::temp_directory_path();
                secret = tmp / ("capacity-secret-" + std::to_string(::getpid()));
                password = tmp / ("capacity-redis-password-" + std::to_string(::getpid()));
                std::ofstream(secret) << "a secret for the capacity run only\n";
                std::ofstream(password) << pass << "\n";
            }
            args.insert(args.end(),
                        {"--redis", redis->Address(), "--redis-password-file", password.string(),
                         "--ticket-secret-file", secret.string(), "--directory-refresh-ms", "250"});
        }
        processes.push_back(std::make_unique<test::ServerProcess>(args));
        if (processes.back()->Port() == 0) {
            std::fprintf(stderr, "netserver did not start\n%s", processes.back()->Log().c_str());
            std::exit(1);
        }
        if (o.pin) Pin(processes.back()->Pid(), kFirstCore + i);
    }
    if (o.pin) PinLoaderAwayFrom(kFirstCore, servers);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));  // the servers read each other

    const auto epoch = Clock::now();
    const int threads = o.threadsPerServer * servers;
    const int maxTotal = o.maxRooms * servers;
    std::vector<std::unique_ptr<BotThread>> bots;
    for (int i = 0; i < threads; ++i)
        bots.push_back(std::make_unique<BotThread>(
            i, processes[o.direct ? static_cast<std::size_t>(i % servers) : 0]->Port(), o.calls,
            maxTotal / threads + 1, epoch));
    auto playing = [&] {
        int n = 0;
        for (auto& b : bots) n += b->Playing();
        return n;
    };
    Step best;
    for (int rooms = o.step * servers; rooms <= maxTotal; rooms += o.step * servers) {
        for (auto& b : bots) b->SetRooms(rooms / threads);
        const int want = rooms / threads * threads * 2;
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (playing() < want && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::seconds(1));  // settle
        // Three windows; the median one counts, so a moment of other load does not decide.
        std::vector<double> p50s, p99s, lates;
        std::vector<double> cpu0;
        for (auto& p : processes) cpu0.push_back(p->CpuSeconds());
        const auto t0 = Clock::now();
        for (int w = 0; w < 3; ++w) {
            for (auto& b : bots) b->StartMeasuring();
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            std::vector<double> latencies, lateness;
            for (auto& b : bots) b->StopMeasuring(latencies, lateness);
            p50s.push_back(Quantile(latencies, 0.5));
            p99s.push_back(Quantile(latencies, 0.99));
            lates.push_back(Quantile(lateness, 0.99));
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        std::string cpu;
        for (std::size_t i = 0; i < processes.size(); ++i)
            cpu += (i ? "/" : "") +
                   std::to_string(
                       static_cast<int>(100 * (processes[i]->CpuSeconds() - cpu0[i]) / seconds)) +
                   "%";
        Step step{rooms / threads * threads, playing(), Quantile(p50s, 0.5), Quantile(p99s, 0.5),
                  Quantile(lates, 0.5)};
        int handed = 0;
        for (auto& b : bots) handed += b->HandedOver();
        std::fprintf(stderr,
                     "%d server%s  rooms %5d  players %5d/%5d  p50 %6.0f us  p99 %6.0f us  "
                     "loader late p99 %6.0f us  server cpu %s  handed over %d\n",
                     servers, servers > 1 ? "s" : " ", step.rooms, step.playing, want, step.p50,
                     step.p99, step.late, cpu.c_str(), handed);
        if (step.playing < want || step.p99 > o.limitUs) break;
        best = step;
    }
    bots.clear();
    processes.clear();
    if (!secret.empty()) std::filesystem::remove(secret);
    if (!password.empty()) std::filesystem::remove(password);
    return best;
}

}  // namespace
}  // namespace drav::net::bench

int main(int argc, char** argv) {
    drav::net::bench::Options o;
    CLI::App app{
        "Rooms of two three room servers sharing one lobby carry (three cores) against "
        "one server alone (one core), at the same relay p99"};
    app.add_option("--step", o.step, "rooms added per server and step")
        ->capture_default_str()
        ->check(CLI::Range(1, 100000));
    app.add_option("--max-rooms", o.maxRooms, "most rooms per server")
        ->capture_default_str()
        ->check(CLI::Range(1, 100000));
    app.add_option("--limit-us", o.limitUs, "relay p99 (microseconds) that still counts as carried")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_option("--calls", o.calls, "remote calls per player and second (the game's rate)")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_option("--threads-per-server", o.threadsPerServer, "loader threads per server of a run")
        ->capture_default_str()
        ->check(CLI::Range(1, 64));
    app.add_option("--pin", o.pin,
                   "1: each server on a core of its own, the loader on the others (quiet machine "
                   "only)")
        ->capture_default_str();
    app.add_option("--only", o.only, "run only the one-server (1) or the three-server (3) ramp")
        ->check(CLI::IsMember({0, 1, 3}));
    app.add_option("--direct", o.direct,
                   "1: the three servers without a shared lobby, players spread evenly (a "
                   "control for the load generator's limits)")
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    const auto one = o.only == 3 ? drav::net::bench::Step{} : drav::net::bench::Ramp(1, o);
    const auto three = o.only == 1 ? drav::net::bench::Step{} : drav::net::bench::Ramp(3, o);
    std::printf("rooms of two at %.0f calls/s per player, relay p99 within %.0f us\n", o.calls,
                o.limitUs);
    std::printf("  one server, one core:        %5d rooms (p99 %5.0f us)\n", one.rooms, one.p99);
    std::printf("  three servers, three cores:  %5d rooms (p99 %5.0f us)\n", three.rooms,
                three.p99);
    std::printf("  ratio: %.2f\n",
                one.rooms > 0 ? static_cast<double>(three.rooms) / one.rooms : 0.0);
    return 0;
}
