// libFuzzer target: the web service's reading of a request target and its cleaning of
// player text. Whatever comes in, a stored nickname or message holds no ";" and no control
// character, is valid UTF-8 and fits its byte bound, and an avatar is within its range.
#include "services/webservice/player_text.h"
#include "services/webservice/request_parser.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using drav::webservice::TextLimits;

[[noreturn]] void Fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "player text broken (%s): %zu bytes\n", what, text.size());
    std::abort();
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. Calls `each` with
// every code point.
template <class F>
bool ValidUtf8(std::string_view s, F each) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
        const std::uint8_t lead = b(i);
        std::size_t n = 0;
        char32_t cp = 0, min = 0;
        if (lead < 0x80)
            n = 0, cp = lead;
        else if ((lead & 0xE0) == 0xC0)
            n = 1, cp = lead & 0x1F, min = 0x80;
        else if ((lead & 0xF0) == 0xE0)
            n = 2, cp = lead & 0x0F, min = 0x800;
        else if ((lead & 0xF8) == 0xF0)
            n = 3, cp = lead & 0x07, min = 0x10000;
        else
            return false;
        if (n > 0 && i + n >= s.size()) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            if ((b(i + k) & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b(i + k) & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        each(cp);
        i += n + 1;
    }
    return true;
}

void CheckStored(std::string_view text, std::size_t maxBytes) {
    if (text.size() > maxBytes) Fail("over its bound", text);
    if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) Fail("spaces around", text);
    const bool valid = ValidUtf8(text, [&](char32_t cp) {
        if (cp == ';') Fail("a field separator", text);
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029)
            Fail("a control character", text);
    });
    if (!valid) Fail("malformed UTF-8", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    // The first byte picks the bounds, so that cuts fall everywhere.
    const std::size_t bound = 1 + data[0] % 64;
    CheckStored(drav::webservice::CleanPlayerText(input, bound), bound);

    const TextLimits limits{bound, bound * 2, 99};
    const auto parsed = drav::webservice::ParseRequest(input, limits);
    if (const auto* req = std::get_if<drav::webservice::GameRequest>(&parsed)) {
        CheckStored(req->nick, limits.maxNickBytes);
        CheckStored(req->message, limits.maxMessageBytes);
        if (req->avatar < 0 || req->avatar > limits.maxAvatar) std::abort();
        if (req->channel < 0 || req->channel >= drav::webservice::kChannelCount) std::abort();
    } else if (std::get<drav::webservice::RequestError>(parsed).reason.empty()) {
        std::abort();  // a refusal always says why
    }
    return 0;
}
