#pragma once

#include "platform/net/protocol.h"
#include "services/metrics/metrics_registry.h"

#include <string>
#include <unordered_map>

namespace drav::netserver {

/// What the room server reports to the operators' collector: open connections and rooms,
/// messages and bytes each way, refusals by reason and the time each service cycle took to
/// handle what arrived. Updated on the server's thread, read from the figures port's.
class ServerFigures {
  public:
    ServerFigures();

    /// Counts one refusal; `reason` is one of a few fixed words (snake case).
    void Refused(const std::string& reason);
    /// Counts a connection closed with `code`, under the code's reason.
    void Closed(net::RefusalCode code);
    /// Every figure in the Prometheus text format.
    std::string Render() const { return registry_.Render(); }

  private:
    metrics::Registry registry_;
    std::unordered_map<std::string, metrics::Counter*> refusals_;  ///< server thread only

  public:
    metrics::Gauge& connections;
    metrics::Gauge& rooms;
    metrics::Counter& messagesIn;
    metrics::Counter& messagesOut;
    metrics::Counter& bytesIn;
    metrics::Counter& bytesOut;
    metrics::Timing& tick;  ///< seconds from the end of a socket read to the next wait
};

}  // namespace drav::netserver
