#pragma once

#include <CLI/CLI.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace drav::webservice {

/// Every tunable of the web service, with the defaults a local game expects.
struct Settings {
    std::string bind = "127.0.0.1";           ///< Address the HTTP listener binds to.
    int port = 8080;                          ///< TCP port; 0 picks a free one.
    std::string db = "webservice.db";         ///< SQLite file, or postgresql://... shared.
    std::string basePath = "/drav617.php";    ///< Path of the one script every request targets.
    std::string masterAddress = "127.0.0.1";  ///< Answer of the master-server address request.
    std::string version = "3";            ///< Answer of the client version request, sent verbatim.
    int history = 50;                     ///< Most recent messages kept per channel.
    std::size_t maxNickBytes = 32;        ///< Longest stored nickname, in UTF-8 bytes.
    std::size_t maxMessageBytes = 500;    ///< Longest stored message, in UTF-8 bytes.
    int maxAvatar = 99;                   ///< Highest avatar number stored; anything else is 0.
    double userWindowSeconds = 30;        ///< How long a nickname stays in a user list.
    double ratePerSecond = 10;            ///< Requests a client earns per second; 0 disables.
    double rateBurst = 40;                ///< Requests a client may send at once.
    double sendRatePerSecond = 0.5;       ///< Chat messages a client earns per second; 0 disables.
    double sendBurst = 5;                 ///< Chat messages a client may send at once.
    int threads = 0;                      ///< Threads serving connections; 0: one per CPU.
    int keepAliveSeconds = 1;             ///< Idle time before a kept-alive connection closes.
    std::size_t keepAliveMaxCount = 100;  ///< Requests served on one connection before closing.
    double requestSeconds = 5;           ///< Time a new connection has for its whole first request.
    std::size_t maxConnections = 20000;  ///< Connections open at once.
    std::size_t maxConnectionsPerAddress = 64;  ///< Connections open at once from one address.
    /// Proxies (nginx in front) whose X-Real-IP header names the client: requests through
    /// them are limited per client, and the proxy's connections count against the client
    /// whose request each carries (while it is answered), not against the proxy's address.
    std::vector<std::string> trustedProxies;
    int listenBacklog = 4096;            ///< Pending connections the kernel queues.
    std::size_t maxHeaderBytes = 16384;  ///< Largest request line and headers together.
    std::size_t maxBodyBytes = 4096;     ///< Largest request body accepted.
    std::string logLevel = "info";       ///< spdlog level name.
    int metricsPort = -1;  ///< TCP port of the figures at /metrics; -1: none, 0: any free one.
    std::string metricsBind = "127.0.0.1";  ///< Loopback address of the figures port.
};

/// Declares every setting as a command-line option and `--config FILE` (key=value lines,
/// keys are the long option names) on `app`; parsing fills `settings`.
void AddSettingsOptions(CLI::App& app, Settings& settings);

}  // namespace drav::webservice
