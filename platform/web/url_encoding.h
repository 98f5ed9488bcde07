#pragma once

#include <string>
#include <string_view>

namespace drav {

/// Percent-encodes a value for a query string or form body: the RFC 3986 unreserved
/// characters (A-Z a-z 0-9 - . _ ~) stay, every other byte (UTF-8 included) becomes %XX.
std::string UrlEncode(std::string_view text);

/// Decodes %XX escapes and reads '+' as a space, as form bodies write it; a '%' that does
/// not start a valid escape is kept as it is.
std::string UrlDecode(std::string_view text);

}  // namespace drav
