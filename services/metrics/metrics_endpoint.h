#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace drav::metrics {

/// The HTTP port a scraper reads a server's figures from: GET /metrics answers the text
/// `render` gives (the Prometheus text format); anything else is a 404. It binds loopback
/// addresses only (127.0.0.0/8, ::1): the figures are for the machine's own collector, or
/// for a proxy on it. One thread of its own; a slow scraper is cut off after two seconds.
class MetricsEndpoint {
  public:
    explicit MetricsEndpoint(std::function<std::string()> render);
    /// Stops the thread.
    ~MetricsEndpoint();
    MetricsEndpoint(const MetricsEndpoint&) = delete;
    MetricsEndpoint& operator=(const MetricsEndpoint&) = delete;

    /// Listens on `address`:`port` (0: any free port) and starts serving. False, with the
    /// reason in `error`, when the address is not a loopback one or cannot be bound.
    bool Start(const std::string& address, int port, std::string& error);
    /// The bound port once Start() succeeded.
    int Port() const { return port_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace drav::metrics
