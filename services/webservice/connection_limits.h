#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace drav::webservice {

/// How many connections are open, in total and per client address, against their bounds.
/// Safe to call from many threads.
class ConnectionLimits {
  public:
    ConnectionLimits(std::size_t total, std::size_t perAddress);

    /// Counts a new connection from `address`; false (and nothing counted) past a bound.
    bool Admit(const std::string& address);
    /// A connection admitted from `address` closed.
    void Release(const std::string& address);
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
