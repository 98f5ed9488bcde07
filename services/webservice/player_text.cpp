#include "services/webservice/player_text.h"

#include <cstdint>

namespace drav::webservice {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
    char32_t codePoint;
    std::size_t length;  // bytes consumed; a malformed sequence consumes its longest valid prefix
};

// Decodes one character at the start of `s` (never empty). Follows the Unicode advice for
// malformed input: each maximal ill-formed subpart becomes one U+FFFD.
Decoded DecodeOne(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) return {lead, 1};

    std::size_t count = 0;                 // continuation bytes expected
    std::uint8_t low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
    char32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        count = 1, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 2, cp = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 3, cp = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // no overlong forms
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return {kReplacement, 1};
    }
    for (std::size_t i = 1; i <= count; ++i) {
        if (i >= s.size()) return {kReplacement, i};
        const std::uint8_t b = byte(i);
        const bool ok = i == 1 ? (b >= low && b <= high) : (b >= 0x80 && b <= 0xBF);
        if (!ok) return {kReplacement, i};
        cp = (cp << 6) | (b & 0x3F);
    }
    return {cp, count + 1};
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// C0 and C1 controls, DEL and the Unicode line and paragraph separators.
bool IsControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
}

}  // namespace

std::string CleanPlayerText(std::string_view raw, std::size_t maxBytes) {
    std::string out;
    out.reserve(raw.size());
    while (!raw.empty()) {
        const Decoded d = DecodeOne(raw);
        raw.remove_prefix(d.length);
        if (d.codePoint == ';') {
            out += kSemicolonLookAlike;
        } else if (IsControl(d.codePoint)) {
            out += ' ';
        } else {
            AppendUtf8(out, d.codePoint);
        }
    }

    const std::size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    out.erase(0, first);
    if (out.size() > maxBytes) {
        std::size_t cut = maxBytes;  // step back over continuation bytes to a character start
        while (cut > 0 && (static_cast<std::uint8_t>(out[cut]) & 0xC0) == 0x80) --cut;
        out.resize(cut);
    }
    out.erase(out.find_last_not_of(' ') + 1);
    return out;
}

}  // namespace drav::webservice
