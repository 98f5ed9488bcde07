#include "platform/net/enet_runtime.h"

#include "platform/log/log.h"

#include <enet/enet.h>
#include <fmt/format.h>

#include <mutex>

namespace drav::net {

namespace {
std::mutex gMutex;
int gUsers = 0;
bool gReady = false;
}  // namespace

EnetRuntime::EnetRuntime() {
    std::lock_guard lock(gMutex);
    if (gUsers == 0) {
        gReady = enet_initialize() == 0;
        if (!gReady) Log::Error(fmt::format("net: ENet could not be initialised"));
    }
    ++gUsers;
    ok_ = gReady;
}

EnetRuntime::~EnetRuntime() {
    std::lock_guard lock(gMutex);
    if (--gUsers == 0 && gReady) {
        enet_deinitialize();
        gReady = false;
    }
}

void KeepStreamsFlowing(ENetPeer* peer) {
    // A deceleration of 0 never lowers the share of unreliable datagrams sent, which starts
    // at all of them.
    enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                 ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
}

}  // namespace drav::net
