#pragma once

#include "platform/net/enet_runtime.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct _ENetHost;

namespace drav::net::test {

/// Connection requests to a room server on loopback that never finish their handshake:
/// `perAddress` sockets bound to each address of `from`, each sending one connect that
/// carries `data` (the address's connect cookie, or 0 for none, as from a forged source).
/// A socket that cannot be bound is left out. Nothing sent back is ever answered.
class HalfOpenRequests {
  public:
    HalfOpenRequests(std::uint16_t port, const std::vector<std::string>& from, std::uint32_t data,
                     int perAddress);
    ~HalfOpenRequests();
    HalfOpenRequests(const HalfOpenRequests&) = delete;
    HalfOpenRequests& operator=(const HalfOpenRequests&) = delete;

    /// Reads what came back to the requesting sockets since the last call, without
    /// answering it; returns the bytes that came back in all.
    std::size_t Drain();

    std::size_t sockets() const { return hosts_.size(); }
    std::size_t bytesSent() const { return sent_; }
    std::size_t bytesBack() const { return back_; }
    std::size_t packetsBack() const { return packets_; }

  private:
    EnetRuntime enet_;
    std::vector<_ENetHost*> hosts_;
    std::size_t sent_ = 0, back_ = 0, packets_ = 0;
};

}  // namespace drav::net::test
