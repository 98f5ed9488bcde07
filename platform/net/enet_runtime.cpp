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
    // The share of unreliable datagrams sent starts at all of them, and a deceleration of 0
    // never lowers it. Only this end's sending changes: the other end keeps its own.
    peer->packetThrottle = ENET_PEER_PACKET_THROTTLE_SCALE;
    peer->packetThrottleDeceleration = 0;
}

}  // namespace drav::net
