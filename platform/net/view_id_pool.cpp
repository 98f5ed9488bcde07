/*
 * Hands out view ids from half-open blocks, in the order they were added, and remembers whether a
 * request is outstanding.
 */
#include "platform/net/view_id_pool.h"

namespace drav::net {

void ViewIdPool::Reset() {
    blocks_.clear();
    requested_ = false;
}

void ViewIdPool::Add(ViewId first, std::uint32_t count) {
    requested_ = false;
    // The last test keeps first + count from wrapping. A refused block has still cleared
    // requested_, so ShouldRequest can ask again.
    if (count == 0 || first == 0 || first > UINT32_MAX - count) return;
    blocks_.push_back({first, first + count});
}

std::optional<ViewId> ViewIdPool::Take() {
    while (!blocks_.empty() && blocks_.front().next >= blocks_.front().end) blocks_.pop_front();
    if (blocks_.empty()) return std::nullopt;
    return blocks_.front().next++;
}

std::uint64_t ViewIdPool::Available() const {
    std::uint64_t n = 0;
    for (const Block& b : blocks_) n += b.end - b.next;
    return n;
}

bool ViewIdPool::ShouldRequest(std::uint32_t block) {
    if (requested_ || Available() >= block / 2) return false;
    requested_ = true;
    return true;
}

}  // namespace drav::net
