// netserver: the game's room server (master server, default lobby and rooms) on UDP.
#include "services/eventlog/event_line.h"
#include "services/metrics/metrics_endpoint.h"
#include "services/netserver/net_server.h"
#include "services/netserver/server_config.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

// Counts signals rather than holding a flag, because the first one ends normal service and a
// second one cuts the drain short.
std::atomic<int> gSignals{0};

// Runs in signal context, where logging or closing connections is not allowed, so it only bumps
// the counter and main's loops act on it between cycles.
void OnSignal(int) { gSignals.fetch_add(1); }

// A secret (handover secret, Redis password) from its file, without a trailing line break;
// empty when unreadable.
std::string ReadSecret(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration. If the file did
    // not open, the iterators yield nothing and the secret stays empty.
    std::string secret((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r')) secret.pop_back();
    // Several line breaks at the end, or a "\r\n", are all stripped, so an editor's final newline
    // does not change the secret. Spaces and tabs remain part of it.
    return secret;
}

// "host:port" or "host" (port 6379).
bool ParseRedisAddress(const std::string& text, drav::netserver::ClusterConfig& cluster) {
    // Splits at the last colon: "cache:6380" gives host "cache" and port 6380. Without a colon,
    // substr takes the whole text as the host and redisPort keeps the default it already has.
    const auto colon = text.rfind(':');
    cluster.redisHost = text.substr(0, colon);
    if (colon == std::string::npos) return !cluster.redisHost.empty();
    try {
        // Throws when no number follows the colon, as in "cache:", or when the number does not fit
        // an int; both exceptions derive from std::exception and end in a plain refusal.
        const int port = std::stoi(text.substr(colon + 1));
        // The range is checked while the value is still an int, since 65536 would wrap to 0 once
        // narrowed to 16 bits.
        if (port < 1 || port > 65535) return false;
        cluster.redisPort = static_cast<std::uint16_t>(port);
    } catch (const std::exception&) {
        return false;
    }
    // Refuses text such as ":6379", which has a good port but no host.
    return !cluster.redisHost.empty();
}

}  // namespace

int main(int argc, char** argv) {
    drav::netserver::ServerConfig config;
    std::string logLevel = "info";
    // The option is parsed into this wider variable and copied to the 8-bit config field after
    // parsing, so the default shown in the help has to be taken from the config here.
    unsigned maxRoomPlayers = config.maxRoomPlayers;
    int metricsPort = -1;
    // With the default of 0 there is no drain, and the first signal leads straight to Shutdown.
    double drainSeconds = 0;
    std::string metricsBind = "127.0.0.1";

    CLI::App app{"DRAV-617 room server: master server, lobby and rooms over ENet (UDP)"};
    app.add_option("--port", config.port, "UDP port to listen on (0 picks a free one)")
        ->capture_default_str();
    app.add_option("--bind", config.bindAddress, "address to listen on")->capture_default_str();
    app.add_option("--app-id", config.appId, "application id clients must present")
        ->capture_default_str();
    app.add_option("--app-version", config.appVersions, "accepted application version (repeatable)")
        ->capture_default_str();
    // 4095 is the largest number of peers ENet can give one host, so a higher value would only
    // fail later, when the host is created.
    app.add_option("--max-peers", config.maxPeers, "connections the server holds")
        ->capture_default_str()
        ->check(CLI::Range(1, 4095));
    app.add_option("--max-peers-per-address", config.maxPeersPerAddress,
                   "connections from one IP address")
        ->capture_default_str()
        ->check(CLI::Range(1, 4095));
    app.add_option("--max-pending-per-address", config.maxPendingPerAddress,
                   "connections from one IP address that have not said hello yet")
        ->capture_default_str()
        ->check(CLI::Range(1, 4095));
    app.add_option("--max-rooms", config.maxRooms, "rooms the server holds")->capture_default_str();
    app.add_option("--max-room-players", maxRoomPlayers, "largest player limit of a room")
        ->capture_default_str()
        ->check(CLI::Range(1, static_cast<int>(drav::net::kMaxRoomPlayers)));
    app.add_option("--hello-timeout-ms", config.helloTimeoutMs,
                   "time a new connection has to say hello")
        ->capture_default_str();
    app.add_option("--idle-timeout-ms", config.idleTimeoutMs,
                   "silence after which a client is closed")
        ->capture_default_str();
    app.add_option("--pending-timeout-ms", config.pendingTimeoutMs,
                   "time an ENet handshake has to complete")
        ->capture_default_str();
    app.add_option("--lobby-idle-timeout-ms", config.lobbyIdleTimeoutMs,
                   "time a client outside any room may ask for nothing before it is closed")
        ->capture_default_str();
    app.add_option("--evict-idle-after-ms", config.evictIdleAfterMs,
                   "on a full server, a client outside any room idle this long makes room for a "
                   "newcomer")
        ->capture_default_str();
    app.add_option("--peer-timeout-ms", config.peerTimeoutMs,
                   "unacknowledged time after which a peer is gone")
        ->capture_default_str();
    app.add_option("--rate", config.messagesPerSecond, "messages per second per peer")
        ->capture_default_str();
    app.add_option("--burst", config.messageBurst, "message burst per peer")->capture_default_str();
    app.add_option("--byte-rate", config.bytesPerSecond, "bytes per second per peer")
        ->capture_default_str();
    app.add_option("--byte-burst", config.byteBurst, "byte burst per peer")->capture_default_str();
    app.add_option("--max-strikes", config.maxStrikes, "refused requests before a peer is closed")
        ->capture_default_str();
    app.add_option("--room-action-rate", config.roomActionsPerSecond,
                   "room creations, joins and renames per second per peer")
        ->capture_default_str();
    app.add_option("--room-action-burst", config.roomActionBurst,
                   "room creations, joins and renames at once per peer")
        ->capture_default_str();
    app.add_option("--max-objects-per-player", config.maxViewsPerActor,
                   "networked objects one player may own in a room")
        ->capture_default_str()
        ->check(CLI::Range(1, 1000000));
    app.add_option("--max-objects-per-room", config.maxViewsPerRoom,
                   "networked objects a room keeps")
        ->capture_default_str()
        ->check(CLI::Range(1, 1000000));
    app.add_option("--replay-bytes-per-cycle", config.replayBytesPerCycle,
                   "bytes of cached objects sent to a late joiner per service cycle")
        ->capture_default_str()
        ->check(CLI::Range(1, 1 << 24));
    app.add_option("--room-list-interval-ms", config.roomListIntervalMs,
                   "shortest gap between room-list pushes")
        ->capture_default_str();
    app.add_option("--socket-buffer", config.socketBufferBytes,
                   "UDP socket buffer bytes (capped by the kernel)")
        ->capture_default_str();
    app.add_option("--bandwidth-in", config.incomingBandwidth,
                   "ENet incoming bandwidth, bytes/s (0 = unlimited)")
        ->capture_default_str();
    app.add_option("--bandwidth-out", config.outgoingBandwidth,
                   "ENet outgoing bandwidth, bytes/s (0 = unlimited)")
        ->capture_default_str();
    app.add_option("--log-level", logLevel, "trace, debug, info, warn, error")
        ->capture_default_str();
    app.add_option("--metrics-port", metricsPort,
                   "TCP port serving the figures at /metrics (-1: none, 0: any free port)")
        ->capture_default_str()
        ->check(CLI::Range(-1, 65535));
    app.add_option("--drain-seconds", drainSeconds,
                   "on SIGTERM, how long the open rooms may play on before the server closes "
                   "(no new rooms meanwhile; a second signal closes at once)")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 86400.0));
    app.add_option("--metrics-bind", metricsBind, "loopback address of the figures port")
        ->capture_default_str();
    // These strings stay empty when their option is not given, and the checks after parsing use
    // that emptiness to tell whether the feature was asked for.
    std::string redis;
    std::string secretFile;
    // A reference, so the options below write straight into the config. The server gets its own
    // copy when it is constructed, so everything has to be settled before that.
    auto& cluster = config.cluster;
    app.add_option("--redis", redis,
                   "HOST:PORT of the Redis that holds the room directory shared with other room "
                   "servers (none: this server runs alone)");
    app.add_option("--ticket-secret-file", secretFile,
                   "file holding the secret (at least 16 bytes) that signs handover tickets; the "
                   "same on every server of the lobby; required with --redis");
    std::string redisPasswordFile;
    app.add_option("--redis-password-file", redisPasswordFile,
                   "file holding the password Redis asks for (its requirepass); without it the "
                   "server expects a Redis that asks for none");
    app.add_option("--server-id", cluster.serverId,
                   "this server's id in the directory (default: public address:port)");
    app.add_option("--public-address", cluster.publicAddress,
                   "address clients reach this server at (default: the bind address)");
    app.add_option("--directory-prefix", cluster.keyPrefix, "prefix of the directory's Redis keys")
        ->capture_default_str();
    app.add_option("--directory-ttl-ms", cluster.ttlMs,
                   "a server that stops refreshing its entry drops out after this, with its rooms")
        ->capture_default_str()
        ->check(CLI::Range(200, 600000));
    app.add_option("--directory-refresh-ms", cluster.refreshMs,
                   "how often this server rewrites its entry and reads the others'")
        ->capture_default_str()
        ->check(CLI::Range(50, 300000));
    app.add_option("--ticket-lifetime-ms", cluster.ticketLifetimeMs,
                   "how long a handover ticket stays good")
        ->capture_default_str()
        ->check(CLI::Range(100, 600000));
    // The macro returns from main on a parse error and also after --help, so nothing below runs in
    // either case.
    CLI11_PARSE(app, argc, argv);
    // The shared-directory settings are checked only when --redis is given; without it the secret
    // and password files are not even opened. A bad combination exits with 2, while a failed start
    // further down exits with 1.
    if (!redis.empty()) {
        if (!ParseRedisAddress(redis, cluster)) {
            std::fprintf(stderr, "netserver: --redis wants HOST:PORT\n");
            return 2;
        }
        if (secretFile.empty()) {
            std::fprintf(stderr, "netserver: --redis needs --ticket-secret-file\n");
            return 2;
        }
        cluster.ticketSecret = ReadSecret(secretFile);
        // An unreadable file comes back from ReadSecret as an empty string, so this one length
        // test catches both a missing file and a short secret.
        if (cluster.ticketSecret.size() < drav::netserver::TicketSigner::kMinSecretBytes) {
            std::fprintf(
                stderr,
                "netserver: the ticket secret file is unreadable or shorter than %zu bytes\n",
                drav::netserver::TicketSigner::kMinSecretBytes);
            return 2;
        }
        if (!redisPasswordFile.empty()) {
            cluster.redisPassword = ReadSecret(redisPasswordFile);
            // Naming a password file says that Redis wants a password, so an empty result stops
            // the start instead of going on without one.
            if (cluster.redisPassword.empty()) {
                std::fprintf(stderr, "netserver: the Redis password file is unreadable or empty\n");
                return 2;
            }
        }
        // An entry must be rewritten before it expires, or the server would keep dropping out of
        // the directory. With a refresh of 1000 and a lifetime of 5000, a few late writes do no
        // harm; equal values are refused.
        if (cluster.refreshMs >= cluster.ttlMs) {
            std::fprintf(stderr,
                         "netserver: --directory-refresh-ms must be below --directory-ttl-ms\n");
            return 2;
        }
    }
    // The range check on the option has already bounded this value by kMaxRoomPlayers before it is
    // narrowed.
    config.maxRoomPlayers = static_cast<std::uint8_t>(maxRoomPlayers);

    // Logs go to stderr, which leaves stdout to the lines that scripts read. This comes before the
    // server is built, so whatever the start logs through the default logger lands here.
    auto logger = spdlog::stderr_color_mt("netserver");
    spdlog::set_default_logger(logger);
    spdlog::set_level(spdlog::level::from_str(logLevel));
    spdlog::flush_on(spdlog::level::info);

    drav::netserver::NetServer server(config);
    if (!server.Start()) return 1;
    // Also on stdout, whatever the log level: scripts that start the server on port 0 read it.
    std::printf("netserver listening on udp %s:%u\n", config.bindAddress.c_str(),
                static_cast<unsigned>(server.Port()));
    // The lambda holds a reference to server. The endpoint is declared after it and is therefore
    // destroyed first, so the reference does not outlive its target; keep this order.
    drav::metrics::MetricsEndpoint figures([&server] { return server.Figures().Render(); });
    if (metricsPort >= 0) {
        std::string error;
        if (!figures.Start(metricsBind, metricsPort, error)) {
            drav::eventlog::Error(drav::eventlog::EventLine("start_failed")
                                      .Field("reason", "figures")
                                      .Field("error", error));
            return 1;
        }
        // Prints the port actually bound, because metricsPort may have been 0.
        std::printf("netserver figures on http %s:%d/metrics\n", metricsBind.c_str(),
                    figures.Port());
    }
    // When stdout is a pipe it is buffered in blocks, and without this flush a script waiting for
    // the port would see nothing while the server runs.
    std::fflush(stdout);
    // Installed only after the start has succeeded; a signal that comes earlier has its default
    // effect and ends the process.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (gSignals.load() == 0) server.RunOnce(10);
    // At least one signal has arrived by now. Draining makes sense only if a room is still open
    // and time was granted for it.
    if (server.RoomCount() > 0 && drainSeconds > 0) {
        server.StopTakingRooms();
        // The steady clock keeps a change of the system time from stretching or cutting the drain.
        // The cast is needed because the option may hold fractions of a second, such as 1.5.
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                               std::chrono::duration<double>(drainSeconds));
        // The drain ends at whichever comes first: a second signal, the last room closing or the
        // deadline. Peers are served as usual until then, and the conditions are tested again
        // after each cycle.
        while (gSignals.load() < 2 && server.RoomCount() > 0 &&
               std::chrono::steady_clock::now() < until) {
            server.RunOnce(10);
        }
    }
    // Reached with or without a drain; clients still connected are told here that the server is
    // going down.
    server.Shutdown();
    return 0;
}
