// The extra latency of a remote call relayed by netserver over a bare ENet round trip,
// both on loopback and measured in the same run, samples interleaved.
#include "bench/net/latency_stats.h"
#include "platform/net/enet_runtime.h"
#include "tests/net/server_process.h"
#include "tests/net/test_peer.h"

#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace drav::net::bench {
namespace {

using Clock = std::chrono::steady_clock;
using test::TestPeer;

// Every sample times two trips one after the other: a call from `a` through netserver until `b`
// records it, then a packet of the same size to EchoServer and back. EchoServer has to exist
// before EchoClient, which takes its port and connects while being constructed. The echo server
// runs on its own thread, while both players and the echo client are serviced by the benchmark's
// thread. The two sets of samples end as medians, 99th percentiles and a ratio in the counters.
double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// A bare ENet server that sends every packet straight back, serviced the way netserver
// services its host (blocking wait, handle, flush).
class EchoServer {
  public:
    EchoServer() {
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        // Port 0 lets the system pick a free port, so the real one is read back from the bound
        // socket before clients need it.
        address.port = 0;
        host_ = enet_host_create(&address, 4, 2, 0, 0);
        ENetAddress bound{};
        enet_socket_get_address(host_->socket, &bound);
        port = bound.port;
        // Started last: from here on the host belongs to Run's thread, and `port` is already set.
        thread_ = std::thread([this] { Run(); });
    }
    ~EchoServer() {
        // The host may be destroyed only once Run has left it, hence the join in between. An idle
        // Run notices the flag within about 10 ms, its longest wait.
        stop_ = true;
        thread_.join();
        enet_host_destroy(host_);
    }
    std::uint16_t port = 0;

  private:
    void Run() {
        ENetEvent event;
        while (!stop_) {
            int r = enet_host_service(host_, &event, 10);
            while (r > 0) {
                if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                    // ENet copies the data here, so the received packet can be destroyed straight
                    // after the echo is queued.
                    ENetPacket* back = enet_packet_create(
                        event.packet->data, event.packet->dataLength, ENET_PACKET_FLAG_RELIABLE);
                    enet_peer_send(event.peer, 0, back);
                    enet_packet_destroy(event.packet);
                }
                // With no timeout this drains what has already arrived; 0 (nothing left) or a
                // negative value (failure) ends the inner loop.
                r = enet_host_service(host_, &event, 0);
            }
            enet_host_flush(host_);
        }
    }
    // As a member it is constructed before the constructor body creates the host, and destroyed
    // after the destructor body has destroyed it.
    EnetRuntime enet_;
    ENetHost* host_ = nullptr;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class EchoClient {
  public:
    explicit EchoClient(std::uint16_t port) {
        host_ = enet_host_create(nullptr, 1, 2, 0, 0);
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = port;
        peer_ = enet_host_connect(host_, &address, 2, 0);
        ENetEvent event;
        // Waits at most 500 times 10 ms, about 5 s. A failed connection does not throw; the caller
        // has to ask Connected().
        for (int i = 0; i < 500 && !connected_; ++i) {
            if (enet_host_service(host_, &event, 10) > 0 && event.type == ENET_EVENT_TYPE_CONNECT)
                connected_ = true;
        }
    }
    ~EchoClient() { enet_host_destroy(host_); }
    bool Connected() const { return connected_; }
    // One reliable round trip of `bytes` bytes; false if nothing came back within a second.
    bool RoundTrip(std::size_t bytes) {
        std::vector<std::uint8_t> payload(bytes, 0x5a);
        enet_peer_send(
            peer_, 0,
            enet_packet_create(payload.data(), payload.size(), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(host_);
        const auto until = Clock::now() + std::chrono::seconds(1);
        ENetEvent event;
        while (Clock::now() < until) {
            // A zero timeout polls without sleeping, so no wake-up delay is added to the measured
            // trip.
            if (enet_host_service(host_, &event, 0) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE) {
                enet_packet_destroy(event.packet);
                return true;
            }
        }
        return false;
    }

  private:
    EnetRuntime enet_;
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    bool connected_ = false;
};

void BM_RelayedCallVsEnetRoundTrip(benchmark::State& state) {
    // Calls go back to back here, far above a player's rate: lift the per-peer limit.
    test::ServerProcess server({"--rate", "1000000", "--burst", "1000000"});
    EchoServer echo;
    EchoClient echoClient(echo.port);
    TestPeer a("Ann"), b("Bob");
    bool ready = test::PairInRoom(a, b, server.Port(), "Bench");
    const auto made = ready ? a.client.Instantiate("Player", Vec3{}, Quat{}) : std::nullopt;
    // `b` must already hold the object before calls are addressed to its view.
    ready = made && echoClient.Connected() &&
            test::RunUntil({&a, &b}, [&] { return b.scene.Find(made->viewId) != nullptr; });
    if (!ready) {
        state.SkipWithError("room set-up failed");
        return;
    }
    // The encoded size of a sample call becomes the echo's payload size, so that packet length
    // does not explain the difference between the two latencies.
    const std::size_t messageBytes =
        Encode(ClientMessage{Rpc{made->viewId, "animatedP", NetArgs(1)}}).size();
    const int samples = static_cast<int>(state.range(0));
    std::vector<double> relay, bare;
    int lost = 0;
    for (auto _ : state) {
        for (int i = 0; i < samples + 100; ++i) {
            // Arrival is recognised by the growth of `b`'s list of calls, so its length is taken
            // before sending.
            const std::size_t before = b.scene.Calls().size();
            const auto t0 = Clock::now();
            a.client.Rpc(made->viewId, "animatedP", NetArgs(i));
            a.client.SendOutgoing();
            const auto until = t0 + std::chrono::seconds(1);
            while (b.scene.Calls().size() == before && Clock::now() < until) b.client.Service();
            const auto t1 = Clock::now();
            const auto t2 = Clock::now();
            const bool echoed = echoClient.RoundTrip(messageBytes);
            const auto t3 = Clock::now();
            // Servicing `a` and flushing `b` happen after both timed spans, which keeps this
            // upkeep out of the samples.
            a.client.Service();
            b.client.SendOutgoing();
            if (i < 100) continue;  // warm-up
            if (b.scene.Calls().size() > before)
                relay.push_back(Micros(t1 - t0));
            else
                ++lost;
            if (echoed)
                bare.push_back(Micros(t3 - t2));
            else
                ++lost;  // neither should happen on loopback; counted to be sure
        }
    }
    const double relayMedian = Quantile(relay, 0.5), bareMedian = Quantile(bare, 0.5);
    state.counters["relay_p50_us"] = relayMedian;
    state.counters["relay_p99_us"] = Quantile(relay, 0.99);
    state.counters["enet_rtt_p50_us"] = bareMedian;
    state.counters["enet_rtt_p99_us"] = Quantile(bare, 0.99);
    state.counters["lost"] = lost;
    // A median of 90 µs against 45 µs gives 2; without a usable echo median the ratio is reported
    // as 0 instead of dividing by zero.
    state.counters["ratio_p50"] = bareMedian > 0 ? relayMedian / bareMedian : 0;
}
// One iteration already holds all 10,000 samples and the warm-up, so the counters carry the
// result, not the reported time.
BENCHMARK(BM_RelayedCallVsEnetRoundTrip)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace drav::net::bench
