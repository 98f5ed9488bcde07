#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace drav::webservice {

/// What a ";" typed by a player becomes: U+037E GREEK QUESTION MARK, drawn like a semicolon
/// but a different byte sequence, so player text can never split an answer into fields.
inline constexpr std::string_view kSemicolonLookAlike = "\xCD\xBE";

/// Makes a nickname or message safe to store and to place inside an answer: malformed UTF-8
/// becomes U+FFFD, ";" becomes `kSemicolonLookAlike`, control characters and line breaks
/// become spaces, spaces around the text go, and the result is cut to at most `maxBytes`
/// bytes without splitting a character.
std::string CleanPlayerText(std::string_view raw, std::size_t maxBytes);

}  // namespace drav::webservice
