#pragma once

#include "services/metrics/metrics_registry.h"
#include "services/webservice/request_parser.h"

#include <optional>
#include <string>

namespace drav::webservice {

/// What the web service reports to the operators' collector: requests answered by kind and
/// status, the time the store took per kind, open connections. Any thread.
class ServiceFigures {
  public:
    ServiceFigures();

    /// Counts one answer; no kind for a request that could not be read as one of the game's.
    void Answered(std::optional<RequestKind> kind, int status);
    /// Records the seconds the store took to answer a request of `kind`.
    void StoreTook(RequestKind kind, double seconds);
    /// Open connections: one more or one fewer.
    void ConnectionOpened() { connections_.Add(1); }
    void ConnectionClosed() { connections_.Add(-1); }
    /// A connection closed at once because too many are open (from its address or in all).
    void ConnectionRefused() { refusedConnections_.Add(); }
    /// Every figure in the Prometheus text format.
    std::string Render() const { return registry_.Render(); }

  private:
    metrics::Registry registry_;
    metrics::Gauge& connections_;
    metrics::Counter& refusedConnections_;
};

/// The short name of a request kind in figures ("like", "send_message", ...).
const char* KindName(RequestKind kind);

}  // namespace drav::webservice
