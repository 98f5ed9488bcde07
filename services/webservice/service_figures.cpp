/*
 * Registers the web service's metrics and adds to them. The connection gauge and the refusal
 * counter are fetched once and kept as references, while the per-kind metrics are fetched by label
 * on each call.
 */
#include "services/webservice/service_figures.h"

namespace drav::webservice {

// A new RequestKind needs its own case, or its figures are labelled "other".
const char* KindName(RequestKind kind) {
    switch (kind) {
        case RequestKind::Like:
            return "like";
        case RequestKind::MasterAddress:
            return "master_address";
        case RequestKind::Version:
            return "version";
        case RequestKind::MessageList:
            return "message_list";
        case RequestKind::UserList:
            return "user_list";
        case RequestKind::SendMessage:
            return "send_message";
    }
    return "other";
}

// Both references come from registry_, which must stay declared before them because members are
// initialised in declaration order.
ServiceFigures::ServiceFigures()
    : connections_(registry_.GetGauge("webservice_connections", "HTTP connections open")),
      refusedConnections_(
          registry_.GetCounter("webservice_connections_refused_total",
                               "Connections closed at once because too many were open")) {}

// A request without a kind is counted as "unknown", apart from the "other" that KindName falls
// back to.
void ServiceFigures::Answered(std::optional<RequestKind> kind, int status) {
    registry_
        .GetCounter(
            "webservice_requests_total", "Requests answered, by kind and HTTP status",
            {{"kind", kind ? KindName(*kind) : "unknown"}, {"status", std::to_string(status)}})
        .Add();
}

void ServiceFigures::StoreTook(RequestKind kind, double seconds) {
    registry_
        .GetTiming("webservice_store_seconds", "Time the store took to answer, by request kind",
                   {{"kind", KindName(kind)}})
        .Record(seconds);
}

}  // namespace drav::webservice
