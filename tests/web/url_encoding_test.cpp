/*
 * Checks UrlEncode and UrlDecode against fixed tables of plain and encoded text. One table runs in
 * both directions, so its rows must survive a round trip; the other runs through UrlDecode alone,
 * since UrlEncode would not write its spellings.
 */
#include "platform/web/url_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drav {
namespace {

struct Encoded {
    std::string plain;
    std::string encoded;
};

// Escapes work per byte with upper-case hex: П is D0 9F in UTF-8 and becomes %D0%9F.
const std::vector<Encoded> kEncodings = {
    {"", ""},
    {"AZaz09-._~", "AZaz09-._~"},
    {"Guest 42", "Guest%2042"},
    {";", "%3B"},
    {"&", "%26"},
    {"=", "%3D"},
    {"+", "%2B"},
    {"%", "%25"},
    {"/?#[]@!$'()*,:", "%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3A"},
    {"a b;c&d=e", "a%20b%3Bc%26d%3De"},
    {"\"<>\\^`{|}", "%22%3C%3E%5C%5E%60%7B%7C%7D"},
    {"\t\r\n", "%09%0D%0A"},
    {std::string("a\0b", 3), "a%00b"},
    {"\x7f\xff", "%7F%FF"},
    {"Привет", "%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82"},
    {"안녕", "%EC%95%88%EB%85%95"},
    {"こんにちは", "%E3%81%93%E3%82%93%E3%81%AB%E3%81%A1%E3%81%AF"},
    {"Zażółć", "Za%C5%BC%C3%B3%C5%82%C4%87"},
};

TEST(UrlEncoding, EncodesEverythingButUnreservedAndDecodesBack) {
    for (const Encoded& e : kEncodings) {
        EXPECT_EQ(UrlEncode(e.plain), e.encoded) << "plain: " << e.plain;
        EXPECT_EQ(UrlDecode(e.encoded), e.plain) << "encoded: " << e.encoded;
    }
}

TEST(UrlEncoding, DecodesFormSpellingsAndKeepsMalformedEscapes) {
    // A malformed escape keeps its percent sign and decoding resumes right after it, so %%41 gives
    // % and then A.
    const std::vector<Encoded> decodings = {
        {"Guest 42", "Guest+42"}, {"é", "%c3%a9"}, {"AB", "%41%42"}, {"%", "%"},     {"%4", "%4"},
        {"50%", "50%"},           {"%zz", "%zz"},  {"%G1x", "%G1x"}, {"%A", "%%41"},
    };
    for (const Encoded& d : decodings) {
        EXPECT_EQ(UrlDecode(d.encoded), d.plain) << "encoded: " << d.encoded;
    }
}

}  // namespace
}  // namespace drav
