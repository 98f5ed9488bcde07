#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace drav::webservice {

/// The six things the game asks of the web service.
enum class RequestKind { Like, MasterAddress, Version, MessageList, UserList, SendMessage };

/// One request of the game, its player text already cleaned and bounded.
struct GameRequest {
    RequestKind kind = RequestKind::Version;
    int channel = 0;      ///< Chat channel 0 (general) to 4 (Japanese); chat requests only.
    std::string nick;     ///< User list and send: the cleaned nickname.
    int avatar = 0;       ///< Send: the avatar number, 0 when absent or invalid.
    std::string message;  ///< Send: the cleaned message.
};

/// Why a request was refused; the short reason is sent back as the answer body.
struct RequestError {
    std::string reason;
};

/// Bounds applied to player text while parsing.
struct TextLimits {
    std::size_t maxNickBytes = 32;
    std::size_t maxMessageBytes = 500;
    int maxAvatar = 99;
};

/// Number of chat channels; channel k answers ids 3k+1 (messages), 3k+2 (users), 3k+3 (send).
inline constexpr int kChannelCount = 5;

/// Reads the request from the query of a raw request target ("/drav617.php?chat=3&nick=...").
/// Only the query counts, never the body. Unknown parameters are ignored; a known one given
/// twice, no request, two requests, or an unknown or malformed id is an error.
std::variant<GameRequest, RequestError> ParseRequest(std::string_view target,
                                                     const TextLimits& limits);

/// False for the requests that store something (a like, a message): those need a POST.
bool IsReadOnly(RequestKind kind);

}  // namespace drav::webservice
