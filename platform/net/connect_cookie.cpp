/*
 * Writes and reads the two small datagrams that come before an ENet connection: a request with a
 * nonce, and an answer that repeats it beside a cookie. Both begin with the same two marker bytes,
 * a tag that tells them apart and a revision. The numbers follow from byte 4 on.
 */
#include "platform/net/connect_cookie.h"

#include <algorithm>

namespace drav::net {

namespace {

// 0x7FFF: ENet's header word with the "unassigned peer" id and the compressed flag but no
// send time; then a tag letter and the format revision.
constexpr std::uint8_t kLead0 = 0x7F, kLead1 = 0xFF;
constexpr std::uint8_t kRequestTag = 'Q', kReplyTag = 'K', kRevision = 1;

// Most significant byte first on any machine: 0x01020304 is written as 1, 2, 3, 4.
void PutU32(std::uint8_t* out, std::uint32_t v) {
    out[0] = static_cast<std::uint8_t>(v >> 24);
    out[1] = static_cast<std::uint8_t>(v >> 16);
    out[2] = static_cast<std::uint8_t>(v >> 8);
    out[3] = static_cast<std::uint8_t>(v);
}

std::uint32_t GetU32(const std::uint8_t* in) {
    return (std::uint32_t{in[0]} << 24) | (std::uint32_t{in[1]} << 16) |
           (std::uint32_t{in[2]} << 8) | std::uint32_t{in[3]};
}

// The size is tested first, so the byte reads stay in range.
bool HasHeader(std::span<const std::uint8_t> d, std::uint8_t tag) {
    return d.size() >= 8 && d[0] == kLead0 && d[1] == kLead1 && d[2] == tag && d[3] == kRevision;
}

}  // namespace

// Bytes 8 to 31 stay zero as padding.
CookieRequest MakeCookieRequest(std::uint32_t nonce) {
    CookieRequest out{};
    out[0] = kLead0, out[1] = kLead1, out[2] = kRequestTag, out[3] = kRevision;
    PutU32(&out[4], nonce);
    return out;
}

std::optional<std::uint32_t> ReadCookieRequest(std::span<const std::uint8_t> datagram) {
    // Shorter requests are refused, which keeps the answer the smaller datagram; longer ones pass.
    if (datagram.size() < kCookieRequestBytes || !HasHeader(datagram, kRequestTag))
        return std::nullopt;
    return GetU32(&datagram[4]);
}

CookieReply MakeCookieReply(std::uint32_t nonce, std::uint32_t cookie) {
    CookieReply out{};
    out[0] = kLead0, out[1] = kLead1, out[2] = kReplyTag, out[3] = kRevision;
    PutU32(&out[4], nonce);
    PutU32(&out[8], cookie);
    return out;
}

std::optional<CookieAnswer> ReadCookieReply(std::span<const std::uint8_t> datagram) {
    if (datagram.size() != kCookieReplyBytes || !HasHeader(datagram, kReplyTag))
        return std::nullopt;
    return CookieAnswer{GetU32(&datagram[4]), GetU32(&datagram[8])};
}

// Looks at the marker only, so damaged cookie datagrams match too.
bool IsCookieDatagram(std::span<const std::uint8_t> datagram) {
    return datagram.size() >= 2 && datagram[0] == kLead0 && datagram[1] == kLead1;
}

}  // namespace drav::net
