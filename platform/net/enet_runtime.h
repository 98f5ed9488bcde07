#pragma once

#include <enet/enet.h>

namespace drav::net {

/// Keeps the ENet library initialised while any instance lives (counted, thread-safe).
class EnetRuntime {
  public:
    EnetRuntime();
    ~EnetRuntime();
    EnetRuntime(const EnetRuntime&) = delete;
    EnetRuntime& operator=(const EnetRuntime&) = delete;
    /// False when ENet could not be initialised (logged once).
    bool Ok() const { return ok_; }

  private:
    bool ok_ = false;
};

/// Stops ENet from dropping the state streams' datagrams to `peer` on a guess of congestion.
/// ENet thins out unreliable datagrams whenever an acknowledgement takes longer than the
/// quickest one it saw lately; both ends here answer only once per frame (and not at all
/// through a long frame), so a frame's wait reads as congestion and the streams went quiet
/// for seconds at a time, with the copies of moving objects left standing and then leaping.
/// The client calls it for its link to the server, the server for each of its players.
void KeepStreamsFlowing(ENetPeer* peer);

}  // namespace drav::net
