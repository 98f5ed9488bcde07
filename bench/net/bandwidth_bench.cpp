// Bytes per second per player in a room of two when each player sends its position as a
// remote call every frame (60 frames a second) and streams its state at the default rate.
// Counted at the client's socket, so ENet headers, acknowledgements and pings are included.
#include "tests/net/server_process.h"
#include "tests/net/test_peer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace drav::net::bench {
namespace {

using Clock = std::chrono::steady_clock;
using test::TestPeer;

void BM_BytesPerPlayerWithAPositionCallEveryFrame(benchmark::State& state) {
    test::ServerProcess server;
    TestPeer a("Ann"), b("Bob");
    const bool ready = test::PairInRoom(a, b, server.Port(), "Bandwidth");
    const auto annView = ready ? a.client.Instantiate("Player", Vec3{}, Quat{}) : std::nullopt;
    const auto bobView = ready ? b.client.Instantiate("Player", Vec3{}, Quat{}) : std::nullopt;
    if (!annView || !bobView) {
        state.SkipWithError("room set-up failed");
        return;
    }
    constexpr double kFps = 60;
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / kFps));
    auto play = [&](int frames) {
        auto next = Clock::now();
        for (int i = 0; i < frames; ++i) {
            const Vec3 position{4210.57f + 0.1f * static_cast<float>(i), 16.65f, 2857.25f};
            a.client.Rpc(annView->viewId, "interes", NetArgs(position));
            b.client.Rpc(bobView->viewId, "interes", NetArgs(position));
            a.Frame();
            b.Frame();
            next += frame;
            std::this_thread::sleep_until(next);
        }
    };
    play(60);  // warm-up
    const int seconds = static_cast<int>(state.range(0));
    std::uint64_t sent = 0, received = 0;
    std::size_t calls = 0;
    for (auto _ : state) {
        const std::uint64_t sent0 = a.client.BytesSent(), received0 = a.client.BytesReceived();
        const std::size_t calls0 = a.scene.CallsOf("interes").size();
        play(seconds * static_cast<int>(kFps));
        sent = a.client.BytesSent() - sent0;
        received = a.client.BytesReceived() - received0;
        calls = a.scene.CallsOf("interes").size() - calls0;
    }
    const std::size_t payload =
        Encode(ClientMessage{
                   Rpc{annView->viewId, "interes", NetArgs(Vec3{4210.57f, 16.65f, 2857.25f})}})
            .size();
    state.counters["up_bytes_per_s"] = static_cast<double>(sent) / seconds;
    state.counters["down_bytes_per_s"] = static_cast<double>(received) / seconds;
    state.counters["call_payload_bytes"] = static_cast<double>(payload);
    state.counters["calls_run_per_s"] =
        static_cast<double>(calls) / seconds;  // own and the other's
}
BENCHMARK(BM_BytesPerPlayerWithAPositionCallEveryFrame)
    ->Arg(5)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace drav::net::bench
