// Bytes per second per player in a real online level: two whole engines in one room of a
// real netserver, both in "MultiPlayers" with their networked players, and 30 online
// monsters chasing them (the master client's, streamed to the other peer). Counted at each
// client's socket, ENet headers, acknowledgements and pings included; and the netserver's
// CPU for the room over the same window (share of one core). Real time: 30 frames a second.
#include "content/templates/monster.h"
#include "monsters/enemu_create_online.h"
#include "monsters/monster_online.h"
#include "tests/net/server_process.h"
#include "tests/online/online_peer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

namespace drav::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.0f / 30;
constexpr int kMonsters = 30;

void BM_OnlineLevelWith30Monsters(benchmark::State& state) {
    net::test::ServerProcess server;
    test::OnlinePeer a("Anna"), b("Boris");
    auto frame = [&] {
        a.Frame(kDt);
        b.Frame(kDt);
    };
    // Real time, so the streams and calls go out at their real rates.
    auto play = [&](double seconds, const std::function<bool()>& done) {
        auto next = Clock::now();
        const auto step =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(kDt));
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            frame();
            if (done && done()) return true;
            next += step;
            std::this_thread::sleep_until(next);
        }
        return false;
    };
    // Argument: how long a stream that only repeats itself waits to go again (0: never
    // waits, every tick carries every value).
    net::NetSettings settings;
    settings.streamRefreshMs = static_cast<std::uint32_t>(state.range(0));
    for (test::OnlinePeer* p : {&a, &b}) {
        const std::string name = p->net().LocalPlayerName();
        p->engine->Service<NetworkService>().Configure(settings);
        p->net().SetLocalPlayerName(name);
        p->net().SetAutoJoinLobby(true);
        p->net().SetAutomaticallySyncScene(true);
        p->net().Connect("127.0.0.1", server.Port(), net::kDefaultAppId, net::kDefaultAppVersion);
    }
    bool ok = play(10, [&] { return a.net().InLobby() && b.net().InLobby(); }) &&
              a.net().CreateRoom("Bench", net::RoomOptions{true, true, 2}) &&
              play(10, [&] { return a.net().InRoom(); }) && b.net().JoinRoom("Bench") &&
              play(10, [&] { return b.net().PlayerList().size() == 2; }) &&
              a.net().LoadLevel(std::string(content::kMultiplayerScene)) &&
              play(60, [&] { return a.Mine() && a.Other() && b.Mine() && b.Other(); });
    if (!ok) {
        state.SkipWithError("room set-up failed");
        return;
    }
    // The master client's 30 monsters, in a ring round the players; the spawners rest.
    a.engine->MakeCurrent();
    for (auto* s : a.scene().FindObjectsOfType<EnemuCreateOnline>()) s->SetEnabled(false);
    const Vector3 centre = a.Mine()->transform().position();
    for (int i = 0; i < kMonsters; ++i) {
        const float angle = static_cast<float>(i) * 2 * 3.14159f / kMonsters;
        Vector3 at = centre + Vector3{std::cos(angle) * 80, 2, std::sin(angle) * 80};
        GameObject* m = Network::Instantiate(kMonsterOnlineTemplate, at, Quaternion::identity());
        if (auto* monster = m ? m->GetComponent<MonsterOnline>() : nullptr)
            monster->nowstartm(i % 2 == 0 ? 20 : 70, 0.9f, 1e9f, "A_Monster_" + std::to_string(i));
    }
    // Nobody dies during the measurement: the players' health is topped up.
    auto endure = [&] {
        for (test::OnlinePeer* p : {&a, &b}) {
            p->engine->MakeCurrent();
            for (GameObject* player : p->scene().FindGameObjectsWithTag("Player"))
                if (UIControl* hub = test::OnlinePeer::HubOf(player)) hub->heath = 100;
        }
        return false;
    };
    play(5, endure);  // the monsters reach the other peer and start their chase

    double seconds = 0, cpu = 0;
    std::uint64_t aUp = 0, aDown = 0, bUp = 0, bDown = 0;
    for (auto _ : state) {
        const auto a0 = a.net().BytesSent(), a1 = a.net().BytesReceived();
        const auto b0 = b.net().BytesSent(), b1 = b.net().BytesReceived();
        const double cpu0 = server.CpuSeconds();
        const auto start = Clock::now();
        play(20, endure);
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        cpu = (server.CpuSeconds() - cpu0) / seconds;
        aUp = a.net().BytesSent() - a0;
        aDown = a.net().BytesReceived() - a1;
        bUp = b.net().BytesSent() - b0;
        bDown = b.net().BytesReceived() - b1;
    }
    std::size_t copies = 0;
    b.engine->MakeCurrent();
    copies = b.scene().FindObjectsOfType<MonsterOnline>().size();
    state.counters["master_up_Bps"] = static_cast<double>(aUp) / seconds;
    state.counters["master_down_Bps"] = static_cast<double>(aDown) / seconds;
    state.counters["other_up_Bps"] = static_cast<double>(bUp) / seconds;
    state.counters["other_down_Bps"] = static_cast<double>(bDown) / seconds;
    state.counters["server_cpu_share"] = cpu;
    state.counters["monsters_on_other_peer"] = static_cast<double>(copies);
}
BENCHMARK(BM_OnlineLevelWith30Monsters)->Arg(0)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace drav::bench
