#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace drav::webservice {

/// How many connections are open, in total and per client address, against their bounds.
/// A client connected directly holds a share of its address for each connection. Behind a
/// trusted proxy (nginx) the connections are the proxy's and carry requests of many clients
/// one after another: each counts in the total only, and holds the share of the client it
/// carries a request for while that request is being answered, so one client gets no more of
/// the service through the proxy than directly. Safe to call from many threads.
class ConnectionLimits {
  public:
    ConnectionLimits(std::size_t total, std::size_t perAddress);

    /// Counts a new connection from `address`; false (and nothing counted) past a bound.
    bool Admit(const std::string& address);
    /// A connection admitted from `address` closed.
    void Release(const std::string& address);
    /// Counts a new connection of a trusted proxy, in the total only; false past it.
    bool AdmitProxy();
    /// A connection admitted by AdmitProxy() closed.
    void ReleaseProxy();
    /// A proxy's connection carries a request of `client`: takes one of that client's shares;
    /// false (nothing taken) when the client holds all of them already.
    bool Hold(const std::string& client);
    /// The request taken by Hold() was answered (or its connection is gone).
    void Unhold(const std::string& client);
    /// Connections open now.
    std::size_t Open();

  private:
    std::size_t total_;
    std::size_t perAddress_;
    std::mutex mutex_;
    std::size_t open_ = 0;
    std::unordered_map<std::string, std::size_t> byAddress_;
};

}  // namespace drav::webservice
