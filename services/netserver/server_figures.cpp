/*
 * Registers the server's metrics and counts refusals by reason. The fixed figures are registered
 * once in the constructor and then updated through references, while a refusal counter is made the
 * first time its reason turns up. Closed turns a refusal code into a reason word and goes through
 * Refused, so closed connections and other refusals share one metric, told apart by label.
 */
#include "services/netserver/server_figures.h"

namespace drav::netserver {

namespace {

constexpr const char* kRefusals = "netserver_refusals_total";
constexpr const char* kRefusalsHelp = "Connections, messages and requests refused, by reason";

const char* ReasonOf(net::RefusalCode code) {
    switch (code) {
        case net::RefusalCode::None:
            return "none";
        case net::RefusalCode::WrongProtocol:
            return "wrong_protocol";
        case net::RefusalCode::WrongAppId:
            return "wrong_app_id";
        case net::RefusalCode::WrongAppVersion:
            return "wrong_app_version";
        case net::RefusalCode::ServerFull:
            return "server_full";
        case net::RefusalCode::Malformed:
            return "malformed";
        case net::RefusalCode::Flooding:
            return "flooding";
        case net::RefusalCode::Misbehaving:
            return "misbehaving";
        case net::RefusalCode::IdleTimeout:
            return "idle_timeout";
        case net::RefusalCode::ShuttingDown:
            return "shutting_down";
    }
    // The switch has no default, so compilers can warn when a new code is left out; a value
    // outside the listed ones ends up here.
    return "other";
}

}  // namespace

// The references are bound from registry_, which therefore has to stay declared before them in the
// class.
ServerFigures::ServerFigures()
    : connections(registry_.GetGauge("netserver_connections", "Client connections open")),
      rooms(registry_.GetGauge("netserver_rooms", "Rooms open")),
      messagesIn(registry_.GetCounter("netserver_messages_received_total",
                                      "Messages accepted from clients")),
      messagesOut(
          registry_.GetCounter("netserver_messages_sent_total", "Messages queued to clients")),
      bytesIn(registry_.GetCounter("netserver_received_bytes_total",
                                   "Bytes of messages received from clients")),
      bytesOut(registry_.GetCounter("netserver_sent_bytes_total",
                                    "Bytes of messages queued to clients")),
      tick(registry_.GetTiming("netserver_tick_seconds",
                               "Time a service cycle took to handle what arrived")) {}

void ServerFigures::Refused(const std::string& reason) {
    // A new reason gets a null pointer from the map, which marks its counter as not yet
    // registered; later calls reuse the stored pointer. Each distinct reason adds a labelled
    // series, hence the need for a small fixed set of words.
    auto& counter = refusals_[reason];
    if (!counter) counter = &registry_.GetCounter(kRefusals, kRefusalsHelp, {{"reason", reason}});
    counter->Add();
}

void ServerFigures::Closed(net::RefusalCode code) { Refused(ReasonOf(code)); }

}  // namespace drav::netserver
