#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// The cookie exchange in front of the ENet handshake. Before it connects, a client sends
// a cookie request (a bare UDP datagram, not ENet); the server answers with a cookie bound
// to the client's address, which only a client that really receives there can learn. The client
// then puts the cookie in ENet's connect data. The server keeps no state for a request, and its
// answer is never larger than the request, so a forged source address gains an attacker neither a
// peer slot nor traffic.
namespace drav::net {

/// Size of a cookie request: padded so that the answer is never the larger datagram.
inline constexpr std::size_t kCookieRequestBytes = 32;
/// Size of a cookie answer.
inline constexpr std::size_t kCookieReplyBytes = 12;

using CookieRequest = std::array<std::uint8_t, kCookieRequestBytes>;
using CookieReply = std::array<std::uint8_t, kCookieReplyBytes>;

/// A cookie request carrying the client's `nonce` (echoed in the answer).
CookieRequest MakeCookieRequest(std::uint32_t nonce);
/// The nonce of a cookie request, or nothing when `datagram` is not one.
std::optional<std::uint32_t> ReadCookieRequest(std::span<const std::uint8_t> datagram);

/// A cookie answer.
struct CookieAnswer {
    std::uint32_t nonce = 0;
    std::uint32_t cookie = 0;
};
/// The answer to a request with `nonce`.
CookieReply MakeCookieReply(std::uint32_t nonce, std::uint32_t cookie);
/// The cookie answer in `datagram`, or nothing when it is not one.
std::optional<CookieAnswer> ReadCookieReply(std::span<const std::uint8_t> datagram);

/// True when `datagram` starts like a cookie request or answer. These never collide with
/// ENet: their header claims the unassigned peer id with no send time, which no ENet
/// datagram does.
bool IsCookieDatagram(std::span<const std::uint8_t> datagram);

}  // namespace drav::net
