/*
 * Turns ticket claims into a signed printable string and back again. Issue lays the claims out as
 * bytes, signs those bytes with an HMAC keyed by the secret and writes both parts in hex; Check
 * undoes this in reverse and verifies the MAC before it reads any field of the body. Both rely on
 * the same byte layout and the same Mac helper, so a change to the field order has to be made on
 * both sides at once. Check keeps no record of nonces, so using a ticket only once is up to the
 * caller.
 */
#include "services/netserver/handover_ticket.h"

#include "platform/net/protocol.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <optional>
#include <vector>

namespace drav::netserver {

namespace {

// "1." + hex(body) + "." + hex(mac); the body is kind, flags, player limit, expiry and nonce
// (big-endian), the server id with its length, then the room name.
constexpr std::string_view kPrefix = "1.";
constexpr std::size_t kMacBytes = 32;
// Adds up to 20 bytes: one each for kind, flags and player limit, eight each for expiry and nonce,
// and one for the length of the server id.
constexpr std::size_t kFixedBytes = 3 + 8 + 8 + 1;

using Bytes = std::vector<std::uint8_t>;

void PutU64(Bytes& out, std::uint64_t v) {
    for (int shift = 56; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The caller must have made sure that eight bytes are readable at p.
std::uint64_t GetU64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = v << 8 | p[i];
    return v;
}

std::string Hex(const std::uint8_t* data, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += kDigits[data[i] >> 4];
        out += kDigits[data[i] & 15];
    }
    return out;
}

std::optional<Bytes> Unhex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    auto digit = [](char c) -> int {
        // Uppercase digits are refused, so a given byte string has just one hex spelling that
        // passes.
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    Bytes out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = digit(text[i]);
        const int lo = digit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // For "a7", hi is 10 and lo is 7, which gives 10 * 16 + 7 = 167.
        out.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
    }
    return out;
}

std::array<std::uint8_t, kMacBytes> Mac(const std::string& secret, const Bytes& body) {
    std::array<std::uint8_t, kMacBytes> mac{};
    unsigned int length = 0;
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()), body.data(), body.size(),
         mac.data(), &length);
    return mac;
}

}  // namespace

std::string TicketSigner::Issue(const TicketClaims& c) const {
    // The server id's length is stored in a single byte, and the limit of 64 keeps it from
    // wrapping.
    if (c.server.size() > kMaxServerIdBytes || c.room.size() > net::kMaxNameBytes) return {};
    Bytes body;
    body.push_back(static_cast<std::uint8_t>(c.kind));
    // Open is bit 0 and listed is bit 1: an open but unlisted room gives 1, both together give 3.
    body.push_back(static_cast<std::uint8_t>((c.open ? 1 : 0) | (c.listed ? 2 : 0)));
    body.push_back(c.maxPlayers);
    PutU64(body, c.expiresMs);
    PutU64(body, c.nonce);
    body.push_back(static_cast<std::uint8_t>(c.server.size()));
    body.insert(body.end(), c.server.begin(), c.server.end());
    // The room name carries no length; it runs to the end of the body and so has to stay the last
    // field.
    body.insert(body.end(), c.room.begin(), c.room.end());
    const auto mac = Mac(secret_, body);
    return std::string(kPrefix) + Hex(body.data(), body.size()) + "." + Hex(mac.data(), mac.size());
}

TicketSigner::Verdict TicketSigner::Check(std::string_view ticket, std::string_view self,
                                          std::uint64_t nowMs, TicketClaims& claims) const {
    if (!ticket.starts_with(kPrefix)) return Verdict::Malformed;
    ticket.remove_prefix(kPrefix.size());
    const std::size_t dot = ticket.find('.');
    if (dot == std::string_view::npos) return Verdict::Malformed;
    const auto body = Unhex(ticket.substr(0, dot));
    const auto mac = Unhex(ticket.substr(dot + 1));
    if (!body || !mac || mac->size() != kMacBytes || body->size() < kFixedBytes)
        return Verdict::Malformed;
    const auto expected = Mac(secret_, *body);
    // CRYPTO_memcmp takes the same time wherever the bytes differ, so the time to an answer does
    // not tell how much of a MAC matched.
    if (CRYPTO_memcmp(expected.data(), mac->data(), kMacBytes) != 0) return Verdict::BadSignature;
    // Signed by a server of the lobby: the layout is ours, but it is still checked.
    const std::uint8_t* p = body->data();
    const std::size_t serverBytes = p[kFixedBytes - 1];
    // A server id of 5 bytes needs a body of at least 25; at exactly 25 the room name is empty.
    if (body->size() < kFixedBytes + serverBytes) return Verdict::Malformed;
    TicketClaims out;
    if (p[0] != static_cast<std::uint8_t>(TicketClaims::Kind::Join) &&
        p[0] != static_cast<std::uint8_t>(TicketClaims::Kind::Create))
        return Verdict::Malformed;
    out.kind = static_cast<TicketClaims::Kind>(p[0]);
    out.open = (p[1] & 1) != 0;
    out.listed = (p[1] & 2) != 0;
    out.maxPlayers = p[2];
    out.expiresMs = GetU64(p + 3);
    out.nonce = GetU64(p + 11);
    out.server.assign(reinterpret_cast<const char*>(p + kFixedBytes), serverBytes);
    out.room.assign(reinterpret_cast<const char*>(p + kFixedBytes + serverBytes),
                    body->size() - kFixedBytes - serverBytes);
    if (out.server != self) return Verdict::WrongServer;
    // The expiry moment itself is already too late: a ticket with expiry 5000 passes at 4999 and
    // fails at 5000.
    if (nowMs >= out.expiresMs) return Verdict::Expired;
    // The caller's claims are written only here, so they stay untouched under the other verdicts.
    claims = std::move(out);
    return Verdict::Valid;
}

const char* VerdictName(TicketSigner::Verdict verdict) {
    switch (verdict) {
        case TicketSigner::Verdict::Valid:
            return "valid";
        case TicketSigner::Verdict::Malformed:
            return "malformed";
        case TicketSigner::Verdict::BadSignature:
            return "bad_signature";
        case TicketSigner::Verdict::Expired:
            return "expired";
        case TicketSigner::Verdict::WrongServer:
            return "wrong_server";
    }
    return "unknown";
}

}  // namespace drav::netserver
