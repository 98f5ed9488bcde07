#pragma once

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

}  // namespace drav::net
