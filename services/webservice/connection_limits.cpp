#include "services/webservice/connection_limits.h"

namespace drav::webservice {

ConnectionLimits::ConnectionLimits(std::size_t total, std::size_t perAddress)
    : total_(total), perAddress_(perAddress) {}

bool ConnectionLimits::Admit(const std::string& address) {
    std::lock_guard lock(mutex_);
    if (open_ >= total_) return false;
    std::size_t& mine = byAddress_[address];
    if (mine >= perAddress_) return false;
    ++mine;
    ++open_;
    return true;
}

void ConnectionLimits::Release(const std::string& address) {
    std::lock_guard lock(mutex_);
    const auto it = byAddress_.find(address);
    if (it == byAddress_.end()) return;
    --open_;
    if (--it->second == 0) byAddress_.erase(it);
}

bool ConnectionLimits::AdmitProxy() {
    std::lock_guard lock(mutex_);
    if (open_ >= total_) return false;
    ++open_;
    return true;
}

void ConnectionLimits::ReleaseProxy() {
    std::lock_guard lock(mutex_);
    if (open_ > 0) --open_;
}

bool ConnectionLimits::Hold(const std::string& client) {
    std::lock_guard lock(mutex_);
    std::size_t& mine = byAddress_[client];
    if (mine >= perAddress_) return false;
    ++mine;
    return true;
}

void ConnectionLimits::Unhold(const std::string& client) {
    std::lock_guard lock(mutex_);
    const auto it = byAddress_.find(client);
    if (it == byAddress_.end()) return;
    if (--it->second == 0) byAddress_.erase(it);
}

std::size_t ConnectionLimits::Open() {
    std::lock_guard lock(mutex_);
    return open_;
}

}  // namespace drav::webservice
