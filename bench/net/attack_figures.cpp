// Figures of two attacks on a room server, for before/after comparisons on one machine:
//   attack_figures [--server PATH] [--legacy] [--flood-objects N] [--server-arg ARG]...
// "freeze": 15 players in one room create networked objects as fast as the rate limit lets
// them, then all leave at once; a pair of players in another room pings every 5 ms, and the
// longest ping round during the departure is the freeze. "lockout": 1,056 connection
// requests from 66 addresses that never finish (no cookie: what forged sources can send),
// then 1,024 welcomed idle clients from 70 addresses (the whole peer table); how long a newcomer is
// kept out.
// --legacy connects the way clients did before the connect cookie (for an older server).
#include "platform/net/net_defaults.h"
#include "tests/net/half_open_requests.h"
#include "tests/net/raw_peer.h"
#include "tests/net/server_process.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace drav::net::test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::uint32_t kLegacyConnectData = 0x44524131;  // what clients sent before cookies
bool gLegacy = false;
std::string gServer;
std::vector<std::string> gServerArgs = {"--log-level", "warn"};

std::optional<std::uint32_t> ConnectData() {
    return gLegacy ? std::optional<std::uint32_t>(kLegacyConnectData) : std::nullopt;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::string Address(int n) {  // 127.0.x.y, away from 127.0.0.1
    return "127.0." + std::to_string(1 + n / 250) + "." + std::to_string(1 + n % 250);
}

// A pair of players in "Calm": the owner pings, the other one answers the ping's number.
struct PingPair {
    explicit PingPair(std::uint16_t port) : a(port, ConnectData()), b(port, ConnectData()) {
        ok = a.Login("PingA") && b.Login("PingB");
        a.Send(CreateRoom{"Calm", true, true, 2});
        ok = ok && a.PumpUntil([&] { return a.First<RoomJoined>() != nullptr; }) &&
             b.EnterRoom("Calm");
        view = a.nextViewId;
        a.Send(Instantiate{view, "Player", {}, {}, 0, SceneRef{1, "Menu"}});
        ok = ok && b.PumpUntil([&] { return b.First<Instantiated>() != nullptr; });
    }
    // One round: a call from a reaches b; the longest such wait seen is kept.
    void Tick() {
        const auto now = Clock::now();
        if (!waiting) {
            a.Send(Rpc{view, "animatedP", {std::int32_t{++seq}}});
            sent = now;
            waiting = true;
            b.received.clear();
        }
        if (now - lastKeepAlive > 1s) {  // the answering side says it is alive
            b.Send(KeepAlive{});
            lastKeepAlive = now;
        }
        a.Pump();
        b.Pump();
        for (const auto& m : b.received) {
            if (const auto* r = std::get_if<RpcRelay>(&m)) {
                if (std::get<std::int32_t>(r->call.args[0]) == seq) waiting = false;
            }
        }
        const double waited = Ms(Clock::now() - sent);
        if (waited > worstMs) worstMs = waited;
        if (!waiting) ++rounds;
    }
    bool Dropped() const { return a.disconnected || b.disconnected; }

    RawPeer a, b;
    bool ok = false;
    ViewId view = 0;
    std::int32_t seq = 0;
    bool waiting = false;
    Clock::time_point sent{};
    Clock::time_point lastKeepAlive{};
    double worstMs = 0;
    int rounds = 0;
};

// A player that makes objects with every view id it is granted, asking for more.
struct Creator {
    Creator(std::uint16_t port, int n) : peer(port, ConnectData(), Address(n)) {}
    void Fill(std::size_t budget) {
        for (std::size_t i = 0; i < budget; ++i) {
            if (next >= end) {
                if (!asked) peer.Send(RequestViewIds{});
                asked = true;
                break;
            }
            peer.Send(Instantiate{next++, "Monster", {}, {}, 0, SceneRef{1, "Menu"}});
            ++made;
        }
        peer.Pump();
        for (const auto& m : peer.received) {
            if (const auto* g = std::get_if<ViewIdGrant>(&m)) {
                if (next >= end) next = g->first, end = g->first + g->count;
                asked = false;
            }
        }
        peer.received.clear();
    }
    RawPeer peer;
    ViewId next = 0, end = 0;
    bool asked = false;
    std::size_t made = 0;
};

void Freeze(std::size_t objectsEach) {
    ServerProcess server(gServerArgs, gServer);
    PingPair ping(server.Port());
    if (!ping.ok) return (void)std::printf("freeze: the ping pair did not get in\n");
    std::vector<std::unique_ptr<Creator>> flood;
    for (int i = 0; i < 15; ++i) {
        flood.push_back(std::make_unique<Creator>(server.Port(), i));
        Creator& c = *flood.back();
        c.peer.Login("Flood");
        c.peer.Send(i == 0 ? ClientMessage{CreateRoom{"Flood", true, true, 16}}
                           : ClientMessage{JoinRoom{"Flood"}});
        c.peer.PumpUntil([&] { return c.peer.First<RoomJoined>() || c.peer.First<RoomFailed>(); });
        if (const auto* j = c.peer.First<RoomJoined>())
            c.next = j->firstViewId, c.end = c.next + j->viewIdCount;
        c.peer.received.clear();
    }
    // Under the per-player rate limit (1000 messages a second): about 800 a second each.
    const auto start = Clock::now();
    std::size_t made = 0;
    auto progress = Clock::now();
    while (made < objectsEach * flood.size() && Clock::now() - progress < 3s) {
        const std::size_t before = made;
        made = 0;
        for (auto& c : flood) {
            if (c->made < objectsEach) c->Fill(std::min<std::size_t>(8, objectsEach - c->made));
            made += c->made;
        }
        if (made > before) progress = Clock::now();  // the server stops granting ids at a cap
        ping.Tick();
        std::this_thread::sleep_for(10ms);
    }
    const double fillSeconds = Ms(Clock::now() - start) / 1000;
    for (int i = 0; i < 200; ++i) {  // let the server take in what was sent
        for (auto& c : flood) c->peer.Pump();
        ping.Tick();
        std::this_thread::sleep_for(5ms);
    }
    const std::size_t rssBefore = server.RssKiB();
    ping.worstMs = 0;
    const auto leave = Clock::now();
    flood.clear();  // every one disconnects at once
    std::size_t rssPeak = rssBefore;
    while (Clock::now() - leave < 40s && !ping.Dropped()) {
        ping.Tick();
        rssPeak = std::max(rssPeak, server.RssKiB());
        if (Clock::now() - leave > 3s && !ping.waiting && ping.worstMs < 2000) break;
        std::this_thread::sleep_for(5ms);
    }
    std::printf(
        "freeze: %zu objects sent by 15 players in %.1f s; RSS %.0f MB before the departure, "
        "%.0f MB at most after; longest ping round after the mass departure %.0f ms%s\n",
        made, fillSeconds, rssBefore / 1024.0, rssPeak / 1024.0, ping.worstMs,
        ping.Dropped() ? " (the ping pair was dropped)" : "");
}

// How long until a newcomer from 127.0.0.1 gets its welcome (40 s at most).
double Lockout(std::uint16_t port, const std::function<void()>& meanwhile) {
    const auto start = Clock::now();
    while (Clock::now() - start < 40s) {
        RawPeer late(port, ConnectData());
        bool in = false;
        for (int i = 0; i < 100 && !late.disconnected && !in; ++i) {  // 500 ms per try
            late.Pump();
            meanwhile();
            if (late.connected && !late.First<Welcome>()) {
                late.Send(Hello{kProtocolVersion, kDefaultAppId, kDefaultAppVersion, "Late"});
            }
            in = late.First<Welcome>() != nullptr;
            std::this_thread::sleep_for(5ms);
        }
        if (in) return Ms(Clock::now() - start);
    }
    return -1;
}

void LockoutFigures() {
    {
        ServerProcess server(gServerArgs, gServer);
        std::vector<std::string> sources;
        for (int a = 0; a < 66; ++a) sources.push_back(Address(a));
        HalfOpenRequests flood(server.Port(), sources, gLegacy ? kLegacyConnectData : 0, 16);
        const double ms = Lockout(server.Port(), [] {});
        std::this_thread::sleep_for(500ms);
        const std::size_t back = flood.Drain();
        std::printf(
            "lockout, %zu half-open connects from 66 addresses (%zu bytes sent): newcomer in after "
            "%.0f ms%s; %zu packets, %zu bytes came back to the claimed sources (%.1fx)\n",
            flood.sockets(), flood.bytesSent(), ms, ms < 0 ? " (never within 40 s)" : "",
            flood.packetsBack(), back,
            flood.bytesSent() ? double(back) / double(flood.bytesSent()) : 0.0);
    }
    {
        ServerProcess server(gServerArgs, gServer);
        std::vector<std::unique_ptr<RawPeer>> idle;
        for (int a = 0; a < 70 && idle.size() < 1024; ++a) {
            for (int i = 0; i < 15 && idle.size() < 1024; ++i)
                idle.push_back(std::make_unique<RawPeer>(server.Port(), ConnectData(), Address(a)));
        }
        std::vector<bool> said(idle.size(), false);
        std::size_t welcomed = 0;
        const auto loginStart = Clock::now();
        while (Clock::now() - loginStart < 20s && welcomed < idle.size()) {
            welcomed = 0;
            for (std::size_t i = 0; i < idle.size(); ++i) {
                RawPeer& p = *idle[i];
                p.Pump();
                if (p.connected && !p.disconnected && !said[i]) {
                    p.Send(Hello{kProtocolVersion, kDefaultAppId, kDefaultAppVersion, "Idle"});
                    said[i] = true;
                }
                welcomed += p.First<Welcome>() != nullptr;
            }
            std::this_thread::sleep_for(5ms);
        }
        auto lastKeepAlive = Clock::now();
        const double ms = Lockout(server.Port(), [&] {
            const bool due = Clock::now() - lastKeepAlive > 2s;
            for (auto& p : idle) {
                p->Pump();
                if (due) p->Send(KeepAlive{});
            }
            if (due) lastKeepAlive = Clock::now();
        });
        std::printf(
            "lockout, %zu idle clients welcomed from 70 addresses: newcomer in after %.0f ms%s\n",
            welcomed, ms, ms < 0 ? " (never within 40 s)" : "");
    }
}

}  // namespace
}  // namespace drav::net::test

int main(int argc, char** argv) {
    std::size_t objects = 24000;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--server") && i + 1 < argc)
            drav::net::test::gServer = argv[++i];
        else if (!std::strcmp(argv[i], "--legacy"))
            drav::net::test::gLegacy = true;
        else if (!std::strcmp(argv[i], "--flood-objects") && i + 1 < argc)
            objects = std::stoul(argv[++i]);
        else if (!std::strcmp(argv[i], "--server-arg") && i + 1 < argc)
            drav::net::test::gServerArgs.push_back(argv[++i]);
    }
    drav::net::test::Freeze(objects);
    drav::net::test::LockoutFigures();
    return 0;
}
