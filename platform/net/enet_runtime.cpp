#include "platform/net/enet_runtime.h"

#include <enet/enet.h>
#include <spdlog/spdlog.h>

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
        if (!gReady) spdlog::error("net: ENet could not be initialised");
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

}  // namespace drav::net
