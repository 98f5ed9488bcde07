#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace drav::netserver {

/// What a handover ticket lets its bearer do: enter (or create) one room on one room server
/// until a moment in time.
struct TicketClaims {
    enum class Kind : std::uint8_t { Join = 1, Create = 2 };
    Kind kind = Kind::Join;
    std::string server;  ///< id of the room server the ticket is made out to
    std::string room;
    bool open = true;  ///< the room's options, for a creation
    bool listed = true;
    std::uint8_t maxPlayers = 0;
    std::uint64_t expiresMs = 0;  ///< wall-clock milliseconds since the Unix epoch
    std::uint64_t nonce = 0;      ///< makes every ticket unique; a server takes each once
};

/// Signs and checks handover tickets with the secret every room server of a lobby shares
/// (HMAC-SHA-256). A ticket is printable text that fits one wire text field.
class TicketSigner {
  public:
    /// Shortest secret accepted, in bytes.
    static constexpr std::size_t kMinSecretBytes = 16;
    /// Longest server id a ticket carries, in bytes.
    static constexpr std::size_t kMaxServerIdBytes = 64;

    explicit TicketSigner(std::string secret) : secret_(std::move(secret)) {}

    /// The ticket for `claims` (empty when a name is too long to carry).
    std::string Issue(const TicketClaims& claims) const;

    enum class Verdict { Valid, Malformed, BadSignature, Expired, WrongServer };
    /// Checks a ticket presented to server `self` at `nowMs`; fills `claims` when Valid.
    Verdict Check(std::string_view ticket, std::string_view self, std::uint64_t nowMs,
                  TicketClaims& claims) const;

  private:
    std::string secret_;
};

/// Text for a verdict in log lines.
const char* VerdictName(TicketSigner::Verdict verdict);

}  // namespace drav::netserver
