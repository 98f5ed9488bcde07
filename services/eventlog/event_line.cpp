/*
 * Builds one log line by appending fields to text_ in call order, with a space before each unless
 * the line is still empty. String values go through Bare, which picks the plain or the quoted
 * form; numbers and fixed words skip that test through Raw.
 */
#include "services/eventlog/event_line.h"

#include <cstdio>

namespace drav::eventlog {

namespace {

bool Bare(std::string_view value) {
    // An empty value is quoted, so it shows as key="" and not as a bare key=.
    if (value.empty()) return false;
    for (const char c : value) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f || c == '"' || c == '=' || c == '\\') return false;
    }
    return true;
}

void AppendQuoted(std::string& out, std::string_view value) {
    out += '"';
    for (const char c : value) {
        // Where char is signed, UTF-8 bytes are negative and would pass the < 0x20 test below, so
        // that test uses the unsigned value.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (u < 0x20 || u == 0x7f) {
                    char escaped[8];
                    // Byte 0x1b becomes the four characters \x1b, which fit the buffer with their
                    // terminator.
                    std::snprintf(escaped, sizeof escaped, "\\x%02x", u);
                    out += escaped;
                } else {
                    out += c;  // UTF-8 text stays readable
                }
        }
    }
    out += '"';
}

}  // namespace

EventLine::EventLine(std::string_view event) { Field("event", event); }

EventLine& EventLine::Field(std::string_view key, std::string_view value) {
    if (!text_.empty()) text_ += ' ';
    text_ += key;
    text_ += '=';
    if (Bare(value))
        text_ += value;
    else
        AppendQuoted(text_, value);
    return *this;
}

EventLine& EventLine::Field(std::string_view key, double value) {
    char text[32];
    // Six significant digits: 1234567.0 is written as 1.23457e+06.
    std::snprintf(text, sizeof text, "%.6g", value);
    return Raw(key, text);
}

EventLine& EventLine::Raw(std::string_view key, std::string_view value) {
    if (!text_.empty()) text_ += ' ';
    text_ += key;
    text_ += '=';
    text_ += value;
    return *this;
}

}  // namespace drav::eventlog
