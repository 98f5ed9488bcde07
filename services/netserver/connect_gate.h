#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

namespace drav::netserver {

/// Mints and checks connect cookies: a keyed hash of the client's IP address and the current
/// time window, with a key drawn at start-up. A cookie stays good for one to two windows;
/// nothing is stored per client. Only a client that receives datagrams at its address can
/// learn its cookie; how many connections one address holds is bounded apart.
class ConnectGate {
  public:
    using Clock = std::chrono::steady_clock;

    /// A gate with a fresh random key and windows of `window`.
    explicit ConnectGate(Clock::duration window = std::chrono::seconds(10));

    /// The cookie for a client at `host` (as ENet keeps it).
    std::uint32_t Mint(std::uint32_t host, Clock::time_point now) const;
    /// True when `cookie` was minted for this address in the current or the previous window.
    bool Check(std::uint32_t host, std::uint32_t cookie, Clock::time_point now) const;

  private:
    std::uint32_t Hash(std::uint32_t host, std::uint64_t window) const;

    std::array<std::uint64_t, 2> key_{};
    Clock::duration window_;
};

/// What the server does with one raw datagram before ENet sees it.
enum class Screening {
    Pass,    ///< ENet handles it (traffic of a known peer, or a connect with a good cookie)
    Answer,  ///< a cookie request: answer it, ENet never sees it
    Drop,    ///< ENet never sees it
};

/// Screens a datagram from `host`: cookie requests are answered, connection requests
/// pass only with a good cookie in their connect data, everything else aimed at no peer is
/// dropped. Sets `connect` when a connection request passes.
Screening ScreenDatagram(const ConnectGate& gate, std::span<const std::uint8_t> datagram,
                         std::uint32_t host, ConnectGate::Clock::time_point now, bool& connect);

}  // namespace drav::netserver
