#pragma once

#include "platform/net/protocol.h"

#include <cstdlib>

namespace drav::net::fuzz {

/// Decodes fuzz input; whatever decodes must encode again and decode to the same bytes.
template <class Decode>
int CheckDecoder(const std::uint8_t* data, std::size_t size, Decode decode) {
    const auto decoded = decode(std::span<const std::uint8_t>(data, size));
    if (!decoded.message) {
        if (decoded.error.empty()) std::abort();  // a rejection always says why
        return 0;
    }
    const Bytes again = Encode(*decoded.message);
    if (again.empty()) std::abort();  // accepted input must be re-encodable
    const auto second = decode(std::span<const std::uint8_t>(again.data(), again.size()));
    if (!second.message || second.message->index() != decoded.message->index()) std::abort();
    if (Encode(*second.message) != again) std::abort();
    return 0;
}

}  // namespace drav::net::fuzz
