#pragma once

#include "platform/net/net_types.h"

#include <cstdint>
#include <deque>
#include <optional>

namespace drav::net {

/// The view ids the server granted this peer for its own objects, used in ascending order.
class ViewIdPool {
  public:
    /// Forgets every grant (on leaving a room).
    void Reset();
    /// Adds the block [first, first + count) granted by the server.
    void Add(ViewId first, std::uint32_t count);
    /// The next free id, if any.
    std::optional<ViewId> Take();
    /// Ids left.
    std::uint64_t Available() const;
    /// True when fewer than half a block is left and no request is outstanding; marks one.
    bool ShouldRequest(std::uint32_t block);

  private:
    struct Block {
        ViewId next;
        ViewId end;
    };
    std::deque<Block> blocks_;
    bool requested_ = false;
};

}  // namespace drav::net
