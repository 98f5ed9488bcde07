/*
 * Ties the fields of the settings struct to long command-line options, with a help text and, for
 * the bounded ones, a check that makes parsing fail on a bad value. The parser keeps references to
 * the fields, so the struct must outlive the parse; until then nothing is written to it. Call this
 * while the struct still holds its defaults, because the help text copies the values found at that
 * moment.
 */
#include "services/webservice/settings.h"

namespace drav::webservice {

void AddSettingsOptions(CLI::App& app, Settings& s) {
    // The empty default name means that no file is read unless one is given. A value on the
    // command line wins over the same key in the file.
    app.set_config("--config", "", "Read settings from a file of key=value lines (keys as below)");
    // A misspelled key in the file stops the parse instead of leaving its setting silently at the
    // default.
    app.allow_config_extras(CLI::config_extras_mode::error);

    app.add_option("--bind", s.bind, "Address to listen on")->capture_default_str();
    // The upper bound keeps the value within the 16-bit port number that the web server casts it
    // to.
    app.add_option("--port", s.port, "TCP port to listen on (0: any free port)")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    app.add_option("--db", s.db,
                   "SQLite database file, or a shared PostgreSQL database "
                   "(postgresql://user@host:port/name; the password in PGPASSFILE)")
        ->capture_default_str();
    // A check returns an empty string to accept and an error text to refuse: "/drav617.php"
    // passes, "drav617.php" does not.
    app.add_option("--base-path", s.basePath, "Path of the script that answers the game")
        ->check([](const std::string& p) { return p.starts_with('/') ? "" : "must start with /"; })
        ->capture_default_str();
    app.add_option("--master-address", s.masterAddress, "Master-server address sent to lobbies")
        ->capture_default_str();
    app.add_option("--version", s.version, "Client version sent to lobbies, verbatim")
        ->capture_default_str();
    app.add_option("--history", s.history, "Messages kept per chat channel")
        ->check(CLI::Range(1, 10000))
        ->capture_default_str();
    app.add_option("--max-nick-bytes", s.maxNickBytes, "Longest nickname kept, in bytes")
        ->check(CLI::Range(1, 1000))
        ->capture_default_str();
    app.add_option("--max-message-bytes", s.maxMessageBytes, "Longest message kept, in bytes")
        ->check(CLI::Range(1, 8000))
        ->capture_default_str();
    app.add_option("--max-avatar", s.maxAvatar, "Highest avatar number accepted")
        ->check(CLI::Range(0, 1000000))
        ->capture_default_str();
    // Fractions of a second are accepted; zero is refused.
    app.add_option("--user-window", s.userWindowSeconds,
                   "Seconds a nickname stays listed after it last asked for the user list")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--rate", s.ratePerSecond, "Requests per second each client earns (0: no limit)")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    // At least one request must fit in a burst, and the finite upper bound keeps infinity out.
    app.add_option("--burst", s.rateBurst, "Requests a client may send at once")
        ->check(CLI::Range(1.0, 1e12))
        ->capture_default_str();
    // With the defaults of 0.5 per second and a burst of 5, a client can send five messages at
    // once and then one every two seconds.
    app.add_option("--send-rate", s.sendRatePerSecond,
                   "Chat messages per second each client earns (0: no limit of their own)")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    app.add_option("--send-burst", s.sendBurst, "Chat messages a client may send at once")
        ->check(CLI::Range(1.0, 1e12))
        ->capture_default_str();
    app.add_option("--threads", s.threads, "Threads serving connections (0: one per CPU)")
        ->check(CLI::Range(0, 256))
        ->capture_default_str();
    app.add_option("--keep-alive", s.keepAliveSeconds,
                   "Seconds a kept-alive connection has for its next whole request")
        ->check(CLI::Range(1, 300))
        ->capture_default_str();
    // The lower bound of 0.1 becomes 100 in the web server, which counts this limit in whole
    // milliseconds.
    app.add_option("--request-timeout", s.requestSeconds,
                   "Seconds a new connection has for its whole first request")
        ->check(CLI::Range(0.1, 300.0))
        ->capture_default_str();
    app.add_option("--max-connections", s.maxConnections, "Connections open at once")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    // The web server compares these as text with the peer's address, so each must be written in
    // the form in which the network library prints it.
    app.add_option("--trusted-proxy", s.trustedProxies,
                   "address of a proxy in front (nginx) whose X-Real-IP header names the client "
                   "(repeatable; none by default: the header is ignored)");
    app.add_option("--max-connections-per-address", s.maxConnectionsPerAddress,
                   "Connections open at once from one client address")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    // The range runs from 1 KiB to 1 MiB (1 << 20 is 1048576).
    app.add_option("--max-header-bytes", s.maxHeaderBytes,
                   "Largest request line and headers together")
        ->check(CLI::Range(1024, 1 << 20))
        ->capture_default_str();
    app.add_option("--keep-alive-max", s.keepAliveMaxCount, "Requests per connection")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    app.add_option("--backlog", s.listenBacklog, "Pending connections queued by the kernel")
        ->check(CLI::Range(1, 65535))
        ->capture_default_str();
    app.add_option("--max-body-bytes", s.maxBodyBytes, "Largest request body accepted")
        ->check(CLI::Range(1, 1 << 20))
        ->capture_default_str();
    app.add_option("--metrics-port", s.metricsPort,
                   "TCP port serving the figures at /metrics (-1: none, 0: any free port)")
        ->check(CLI::Range(-1, 65535))
        ->capture_default_str();
    app.add_option("--metrics-bind", s.metricsBind, "Loopback address of the figures port")
        ->capture_default_str();
    // Names match exactly: "info" passes, "Info" is refused.
    app.add_option("--log-level", s.logLevel, "trace, debug, info, warn, error or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "critical", "off"}))
        ->capture_default_str();
}

}  // namespace drav::webservice
