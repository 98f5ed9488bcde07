/*
 * Turns the query of a request target into one typed request or a reason for refusing it. Parsing
 * first splits the query into pairs and keeps the decoded values of known keys, then requires
 * exactly one of the four request keys. The three simple requests must carry a fixed value, while
 * a chat id yields both the channel and the action. Player text is percent-decoded first and
 * cleaned afterwards, so escaped characters are cleaned too.
 */
#include "services/webservice/request_parser.h"

#include "services/webservice/player_text.h"

#include <array>
#include <optional>

namespace drav::webservice {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Form decoding of a query component: "+" is a space, "%XY" a byte; a stray "%" stays.
std::string Decode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 &&
                   HexValue(s[i + 2]) >= 0) {
            // "%3B" gives 3 * 16 + 11 = 59, a semicolon, which CleanPlayerText later replaces in
            // nicknames and messages.
            out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// A decimal number of at most `maxDigits` digits, nothing else.
std::optional<int> ParseDecimal(std::string_view s, std::size_t maxDigits) {
    // The length limit keeps value from overflowing: the callers allow 6 or 7 digits, so at most
    // 9999999. Leading zeros pass, so "007" is 7.
    if (s.empty() || s.size() > maxDigits) return std::nullopt;
    int value = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The order matters twice: it must match kKeyNames, and the keys from kLike to kChat are the ones
// counted as requests.
enum Key { kLike, kAddress, kVersion, kChat, kNick, kAva, kMessage, kKeyCount };
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "howlike_vk3", "ipadress", "version", "chat", "nick", "ava", "message"};

}  // namespace

std::variant<GameRequest, RequestError> ParseRequest(std::string_view target,
                                                     const TextLimits& limits) {
    std::array<std::optional<std::string>, kKeyCount> values;
    const std::size_t q = target.find('?');
    std::string_view query = q == std::string_view::npos ? "" : target.substr(q + 1);
    query = query.substr(0, query.find('#'));
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        // Splitting comes before decoding, so an escaped "%26" or "%3D" inside a value stays part
        // of that value.
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? "" : query.substr(amp + 1);
        const std::size_t eq = pair.find('=');
        const std::string key = Decode(pair.substr(0, eq));
        for (int k = 0; k < kKeyCount; ++k) {
            if (key != kKeyNames[k]) continue;
            // A key given with an empty value or without "=" still counts as present, so a second
            // one is refused.
            if (values[k]) return RequestError{"repeated parameter " + key};
            values[k] = eq == std::string_view::npos ? "" : Decode(pair.substr(eq + 1));
        }
    }

    int asked = 0;
    for (int k = kLike; k <= kChat; ++k) asked += values[k].has_value();
    if (asked == 0) return RequestError{"unknown request"};
    if (asked > 1) return RequestError{"more than one request"};

    GameRequest req;
    if (values[kLike]) {
        if (*values[kLike] != "2") return RequestError{"unknown like request"};
        req.kind = RequestKind::Like;
        return req;
    }
    if (values[kAddress]) {
        if (*values[kAddress] != "1") return RequestError{"unknown address request"};
        req.kind = RequestKind::MasterAddress;
        return req;
    }
    if (values[kVersion]) {
        if (*values[kVersion] != "1") return RequestError{"unknown version request"};
        req.kind = RequestKind::Version;
        return req;
    }

    // Exactly one request key is present and the other three have returned above, so values[kChat]
    // holds a value here.
    const std::optional<int> id = ParseDecimal(*values[kChat], 6);
    if (!id) return RequestError{"malformed chat id"};
    if (*id < 1 || *id > 3 * kChannelCount) return RequestError{"unknown chat id"};
    // Id 6 gives channel (6 - 1) / 3 = 1 and remainder 0, a send; id 4 gives the same channel and
    // remainder 1, its messages.
    req.channel = (*id - 1) / 3;
    switch (*id % 3) {
        case 1:
            req.kind = RequestKind::MessageList;
            return req;
        case 2:
            if (!values[kNick]) return RequestError{"missing nick"};
            req.kind = RequestKind::UserList;
            req.nick = CleanPlayerText(*values[kNick], limits.maxNickBytes);
            return req;
        default:
            if (!values[kNick]) return RequestError{"missing nick"};
            if (!values[kMessage]) return RequestError{"missing message"};
            req.kind = RequestKind::SendMessage;
            req.nick = CleanPlayerText(*values[kNick], limits.maxNickBytes);
            req.message = CleanPlayerText(*values[kMessage], limits.maxMessageBytes);
            if (values[kAva]) {
                const std::optional<int> ava = ParseDecimal(*values[kAva], 7);
                // A bad avatar does not refuse the message: with a limit of 99, "120" becomes 0,
                // as does "abc".
                req.avatar = ava && *ava <= limits.maxAvatar ? *ava : 0;
            }
            return req;
    }
}

// A kind added to the enum counts as read-only, and so is accepted by GET, until it is named here.
bool IsReadOnly(RequestKind kind) {
    return kind != RequestKind::Like && kind != RequestKind::SendMessage;
}

}  // namespace drav::webservice
