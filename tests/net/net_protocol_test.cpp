// The wire messages: every kind survives a round trip, and the strict decoders reject
// anything malformed without crashing.
#include "platform/net/protocol.h"
#include "tests/net/protocol_samples.h"

#include <gtest/gtest.h>
#include <msgpack.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <tuple>

namespace drav::net {
namespace {

// Compares encoded bytes instead of messages: the decoded message is encoded again and must give
// the same bytes, so a field that decoding dropped or changed shows up as a difference.
TEST(Protocol, EveryMessageSurvivesARoundTrip) {
    for (const auto& message : ClientSamples()) {
        // The trace prints the variant index, which tells the kind and not the place in the list,
        // so the two LoadScene samples print the same number.
        SCOPED_TRACE(message.index());
        const Bytes bytes = Encode(message);
        // An empty result is how Encode refuses a message, so a sample that breaks a limit stops
        // here and not as a decoding error.
        ASSERT_FALSE(bytes.empty());
        const auto decoded = DecodeClientMessage(bytes);
        ASSERT_TRUE(decoded.message) << decoded.error;
        EXPECT_EQ(decoded.message->index(), message.index());
        EXPECT_EQ(Encode(*decoded.message), bytes);
    }
    for (const auto& message : ServerSamples()) {
        SCOPED_TRACE(message.index());
        const Bytes bytes = Encode(message);
        ASSERT_FALSE(bytes.empty());
        const auto decoded = DecodeServerMessage(bytes);
        ASSERT_TRUE(decoded.message) << decoded.error;
        EXPECT_EQ(decoded.message->index(), message.index());
        EXPECT_EQ(Encode(*decoded.message), bytes);
    }
}

TEST(Protocol, ArgumentKindsAndValuesArriveExactly) {
    // Whole-valued and negative-zero floats must stay floats: (float) and (int) receivers differ.
    const NetValues args = {1.0f,
                            std::int32_t{1},
                            -0.0f,
                            true,
                            std::string(""),
                            Vec3{0, 0, 0},
                            std::numeric_limits<std::int32_t>::min()};
    const auto decoded = DecodeClientMessage(Encode(ClientMessage{Rpc{1, "m", args}}));
    ASSERT_TRUE(decoded.message);
    // A reference into `decoded`, which has to outlive it; std::get throws if another kind came
    // back.
    const auto& got = std::get<Rpc>(*decoded.message).args;
    EXPECT_EQ(DescribeTypes(got), DescribeTypes(args));
    EXPECT_EQ(got, args);
    // -0.0f == 0.0f is true, so the comparison above cannot notice a lost sign; the third
    // argument's sign bit has to be read directly.
    EXPECT_TRUE(std::signbit(std::get<float>(got[2])));
}

// Writes MessagePack by hand, since Encode returns nothing for messages that break its rules. The
// bytes are copied out because the buffer dies with this call.
Bytes Pack(const std::function<void(msgpack::packer<msgpack::sbuffer>&)>& write) {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> pk(buffer);
    write(pk);
    return Bytes(buffer.data(), buffer.data() + buffer.size());
}

// An Rpc on view 1 named "m" whose one argument is written by `arg`.
Bytes RpcWith(const std::function<void(msgpack::packer<msgpack::sbuffer>&)>& arg) {
    return Pack([&](auto& pk) {
        pk.pack_array(4);
        pk.pack_uint8(static_cast<std::uint8_t>(MsgType::Rpc));
        pk.pack_uint32(1);
        pk.pack(std::string("m"));
        // The header promises one argument, so `arg` has to write exactly one complete value; an
        // array header together with its elements counts as one.
        pk.pack_array(1);
        arg(pk);
    });
}

TEST(Protocol, DecodersRejectMalformedBytes) {
    const Bytes valid = Encode(ClientMessage{JoinRoom{"Room"}});
    Bytes truncated = Encode(ClientMessage{Rpc{1, "interes", {Vec3{1, 2, 3}}}});
    // Without its last byte the message promises more data than the buffer holds.
    truncated.pop_back();
    Bytes trailing = valid;
    // 0xc0 is a complete MessagePack nil, so the bytes before it still parse and it takes a check
    // for leftovers to object.
    trailing.push_back(0xc0);
    const std::string longName(kMaxNameBytes + 1, 'x');

    struct Case {
        const char* what;
        Bytes bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"junk", {0xde, 0xad, 0xbe, 0xef, 0x01}},
        {"truncated", truncated},
        {"trailing bytes", trailing},
        {"not an array", Pack([](auto& pk) { pk.pack(std::string("hello")); })},
        {"a map", Pack([](auto& pk) {
             pk.pack_map(1);
             pk.pack_uint8(1);
             pk.pack_uint8(2);
         })},
        {"empty array", Pack([](auto& pk) { pk.pack_array(0); })},
        {"unknown type", Pack([](auto& pk) {
             pk.pack_array(1);
             pk.pack_uint8(200);
         })},
        {"server message sent by a client", Encode(ServerMessage{RpcRelay{2, Rpc{1, "m", {}}}})},
        {"claimed sender as an extra field", Pack([](auto& pk) {
             // An Rpc has four elements; the fifth here poses as the sender. Demanding the exact
             // count keeps such a field from being quietly ignored.
             pk.pack_array(5);
             pk.pack_uint8(static_cast<std::uint8_t>(MsgType::Rpc));
             pk.pack_uint32(1);
             pk.pack(std::string("m"));
             pk.pack_array(0);
             pk.pack_int32(2);
         })},
        {"missing field", Pack([](auto& pk) {
             pk.pack_array(1);
             pk.pack_uint8(static_cast<std::uint8_t>(MsgType::JoinRoom));
         })},
        {"name too long", Pack([&](auto& pk) {
             pk.pack_array(2);
             pk.pack_uint8(static_cast<std::uint8_t>(MsgType::JoinRoom));
             pk.pack(longName);
         })},
        {"invalid UTF-8", Pack([](auto& pk) {
             pk.pack_array(2);
             pk.pack_uint8(static_cast<std::uint8_t>(MsgType::JoinRoom));
             pk.pack_str(2);
             // 0xc3 opens a two-byte sequence, but 0x28 is outside the continuation range 0x80 to
             // 0xbf. The stated length is right, so the text check has to catch it.
             pk.pack_str_body("\xc3\x28", 2);
         })},
        {"overlong UTF-8", Pack([](auto& pk) {
             pk.pack_array(2);
             pk.pack_uint8(static_cast<std::uint8_t>(MsgType::JoinRoom));
             pk.pack_str(2);
             // These bytes carry the bits of 0x2f, a slash, which UTF-8 must write in one byte; a
             // decoder that just joined the bits would accept them.
             pk.pack_str_body("\xc0\xaf", 2);
         })},
        {"NUL in a name", Pack([](auto& pk) {
             pk.pack_array(2);
             pk.pack_uint8(static_cast<std::uint8_t>(MsgType::JoinRoom));
             // The length is given by hand because a C string would end at the NUL.
             pk.pack_str(3);
             pk.pack_str_body("a\0b", 3);
         })},
        {"a view id that is negative", Pack([](auto& pk) {
             pk.pack_array(2);
             pk.pack_uint8(static_cast<std::uint8_t>(MsgType::Destroy));
             // Cast to 32 unsigned bits, -1 would become 4294967295 and look like an ordinary id.
             pk.pack_int32(-1);
         })},
        {"a view id wider than 32 bits", Pack([](auto& pk) {
             pk.pack_array(2);
             pk.pack_uint8(static_cast<std::uint8_t>(MsgType::Destroy));
             // The low 32 bits of 2^40 are all zero, so narrowing without a range check would turn
             // this into view 0.
             pk.pack_uint64(1ull << 40);
         })},
        {"bool where a number belongs", Pack([](auto& pk) {
             pk.pack_array(2);
             pk.pack_uint8(static_cast<std::uint8_t>(MsgType::Destroy));
             pk.pack_true();
         })},
        {"NaN argument", RpcWith([](auto& pk) { pk.pack_double(std::nan("")); })},
        {"infinite argument", RpcWith([](auto& pk) { pk.pack_double(HUGE_VAL); })},
        {"float beyond float range", RpcWith([](auto& pk) { pk.pack_double(1e300); })},
        {"integer beyond 32 bits", RpcWith([](auto& pk) { pk.pack_int64(1ll << 40); })},
        {"nil argument", RpcWith([](auto& pk) { pk.pack_nil(); })},
        {"binary argument", RpcWith([](auto& pk) {
             // The same two bytes would be fine as a string; it is MessagePack's separate binary
             // type that gets refused.
             pk.pack_bin(2);
             pk.pack_bin_body("ab", 2);
         })},
        {"vector of two", RpcWith([](auto& pk) {
             pk.pack_array(2);
             pk.pack_float(1);
             pk.pack_float(2);
         })},
        {"vector of texts", RpcWith([](auto& pk) {
             // Three elements is the right count for a vector, so here the element kind has to
             // decide.
             pk.pack_array(3);
             pk.pack(std::string("a"));
             pk.pack(std::string("b"));
             pk.pack(std::string("c"));
         })},
        {"too many arguments", Pack([](auto& pk) {
             pk.pack_array(4);
             pk.pack_uint8(static_cast<std::uint8_t>(MsgType::Rpc));
             pk.pack_uint32(1);
             pk.pack(std::string("m"));
             pk.pack_array(kMaxArgs + 1);
             // The `<=` writes kMaxArgs + 1 values to match the header, so the array is complete
             // and it is the limit that is broken.
             for (std::size_t i = 0; i <= kMaxArgs; ++i) pk.pack_int32(1);
         })},
        {"array claiming four billion items", {0x92, 0x0c, 0xdd, 0xff, 0xff, 0xff, 0xff}},
        {"string claiming four gigabytes", {0x92, 0x07, 0xdb, 0xff, 0xff, 0xff, 0xff, 'a'}},
        {"deep nesting", Bytes(64, 0x91)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const auto asClient = DecodeClientMessage(test.bytes);
        EXPECT_FALSE(asClient.message);
        // A refusal has to give a reason, not just leave the message out.
        EXPECT_FALSE(asClient.error.empty());
    }
    EXPECT_FALSE(DecodeServerMessage(Encode(ClientMessage{Rpc{1, "m", {}}})).message)
        << "the client's decoder refuses client messages";
    // Without this check a decoder that refused everything would pass the cases above.
    EXPECT_TRUE(DecodeClientMessage(valid).message) << "the baseline is valid";
}

TEST(Protocol, EncoderRefusesWhatTheDecoderWouldReject) {
    // Each message breaks one rule, the oversized ones by a single byte or argument, so an
    // unexpected success points at that rule.
    const std::vector<std::pair<const char*, ClientMessage>> cases = {
        {"room name over the limit", JoinRoom{std::string(kMaxNameBytes + 1, 'r')}},
        {"text argument over the limit", Rpc{1, "m", {std::string(kMaxTextBytes + 1, 't')}}},
        {"too many arguments", Rpc{1, "m", NetValues(kMaxArgs + 1, NetValue(std::int32_t{1}))}},
        {"NaN argument", Rpc{1, "m", {std::nanf("")}}},
        {"infinite position", Instantiate{1, "Player", {INFINITY, 0, 0}, {}, 0, {}}},
        {"invalid UTF-8 name", SetName{"\xff"}},
    };
    for (const auto& [what, message] : cases) {
        SCOPED_TRACE(what);
        // Refusal is an empty buffer, not an exception, so a caller has to look at the result to
        // notice it.
        EXPECT_TRUE(Encode(message).empty());
    }
}

TEST(Protocol, CleanTextMakesAnyInputSendable) {
    std::string accents;
    // 40 letters of 2 bytes make 80 bytes, so the 64-byte limit leaves 32 whole letters.
    for (int i = 0; i < 40; ++i) accents += "é";
    // Input, limit in bytes, expected text. A NUL or a stray byte becomes one question mark. For
    // "aé" with a limit of 2 the cut would fall inside the two-byte letter, so the whole letter
    // goes and "a" remains.
    const std::vector<std::tuple<std::string, std::size_t, std::string>> cases = {
        {"Guest_12345", 64, "Guest_12345"},
        {std::string("a\0b", 3), 64, "a?b"},
        {"\xff"
         "x\xc3",
         64, "?x?"},
        {accents, 64, accents.substr(0, 64)},
        {"aé", 2, "a"},
        {"사샤", 64, "사샤"},
    };
    for (const auto& [input, max, expected] : cases) {
        SCOPED_TRACE(input);
        const std::string cleaned = CleanText(input, max);
        EXPECT_EQ(cleaned, expected);
        // The strict encoder confirms the result: cleaned text has to be accepted as a name.
        EXPECT_FALSE(Encode(ClientMessage{SetName{cleaned}}).empty());
    }
}

TEST(Protocol, ViewStateSizeMatchesItsShareOfAStreamPacket) {
    const ViewState one{300, {std::int32_t{8}, true, Vec3{1, 2, 3}}};
    const Bytes empty = Encode(ClientMessage{StateBatch{7, {}}});
    const Bytes withOne = Encode(ClientMessage{StateBatch{7, {one}}});
    // An array of 0 or 1 items has a one-byte header in MessagePack, so the headers cancel out and
    // the difference is the entry alone.
    EXPECT_EQ(withOne.size() - empty.size(), EncodedSize(one));
}

}  // namespace
}  // namespace drav::net
