#include "platform/net/resend_wait.h"

#include <algorithm>

namespace drav::net {

void BoundResendWaits(ENetPeer& peer) {
    const enet_uint32 estimate = peer.roundTripTime + 4 * peer.roundTripTimeVariance;
    const auto floor = static_cast<enet_uint32>(kResendWaitFloor.count());
    const enet_uint32 bound = std::max(kResendWaitRoundTrips * estimate, floor);
    for (ENetListIterator it = enet_list_begin(&peer.sentReliableCommands);
         it != enet_list_end(&peer.sentReliableCommands); it = enet_list_next(it)) {
        auto& command = *reinterpret_cast<ENetOutgoingCommand*>(it);
        // Below its limit, a wait never counts as "out of tries": the peer timeout alone,
        // reset by every acknowledgement, decides that the peer is gone.
        const enet_uint32 limit =
            command.roundTripTimeoutLimit > 1 ? command.roundTripTimeoutLimit - 1 : 1;
        command.roundTripTimeout = std::min({command.roundTripTimeout, bound, limit});
    }
}

}  // namespace drav::net
