/*
 * Turns typed messages into msgpack arrays and back. The static Fields template of a message or
 * part names its fields in wire order, and the same template drives Counter for the array length,
 * Writer for packing and Reader for unpacking, so the directions cannot drift apart. Encoding runs
 * from Encode through EncodeAny into a Writer, and a value that breaks a limit yields an empty
 * buffer. Decoding runs through DecodeAny, which parses the bytes, then DecodeAs, which picks the
 * struct by type number and fills it through a Reader. Both directions apply the same UTF-8, size
 * and finite-float rules.
 */
#include "platform/net/protocol.h"

#include <msgpack.hpp>

#include <cmath>
#include <cstring>
#include <limits>

namespace drav::net {

const char* RefusalName(RefusalCode code) {
    switch (code) {
        case RefusalCode::None:
            return "none";
        case RefusalCode::WrongProtocol:
            return "wrong protocol";
        case RefusalCode::WrongAppId:
            return "unknown application id";
        case RefusalCode::WrongAppVersion:
            return "application version not accepted";
        case RefusalCode::ServerFull:
            return "server full";
        case RefusalCode::Malformed:
            return "malformed message";
        case RefusalCode::Flooding:
            return "message rate exceeded";
        case RefusalCode::Misbehaving:
            return "too many rejected requests";
        case RefusalCode::IdleTimeout:
            return "idle too long";
        case RefusalCode::ShuttingDown:
            return "server shutting down";
    }
    // Reached when the value matches no enumerator, which can happen because Reader::Enum casts
    // whatever byte arrived.
    return "unknown";
}

const char* RoomErrorName(RoomError error) {
    switch (error) {
        case RoomError::None:
            return "none";
        case RoomError::NameTaken:
            return "a room of that name exists";
        case RoomError::NotFound:
            return "no room of that name";
        case RoomError::Full:
            return "the room is full";
        case RoomError::Closed:
            return "the room is closed";
        case RoomError::InvalidName:
            return "invalid room name";
        case RoomError::NotInLobbyState:
            return "not connected, or already in a room";
        case RoomError::TooManyRooms:
            return "the server holds too many rooms";
        case RoomError::TooFast:
            return "too many lobby and room changes; try again in a moment";
        case RoomError::TicketRefused:
            return "the room ticket is not valid here";
    }
    // As with refusal codes, a decoded byte outside the enumerators ends up here.
    return "unknown";
}

namespace {

// Length of the valid UTF-8 character at s[i] (never NUL), or 0 when the bytes there are not one.
std::size_t CharLength(const char* s, std::size_t n, std::size_t i) {
    // Plain char may be signed; without the cast, bytes from 0x80 up would compare below 0x80 and
    // pass as ASCII.
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == 0) return 0;
    if (c < 0x80) return 1;
    std::size_t extra = 0;
    std::uint32_t cp = 0;
    // The lead byte gives the number of continuation bytes and the top bits of the code point. For
    // C3 A9, extra is 1 and cp starts at 3; the loop then makes it (3 << 6) | 0x29 = 0xE9.
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else
        return 0;
    // The last continuation byte sits at i + extra, so a character cut off by the end of the text
    // is rejected before the loop could read past it.
    if (i + extra >= n) return 0;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Indexed by extra, this rejects overlong forms: C0 AF decodes to 0x2F, which is below 0x80
    // and should have taken one byte. The same test drops surrogates, such as ED A0 80 for 0xD800,
    // and code points above 0x10FFFF.
    static constexpr std::uint32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return extra + 1;
}

// Valid UTF-8 without NUL: the text reaches labels, logs and C APIs on the other side.
bool IsCleanUtf8(const char* s, std::size_t n) {
    for (std::size_t i = 0; i < n;) {
        const std::size_t length = CharLength(s, n, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

bool IsFinite(float f) { return std::isfinite(f); }

// Counts the fields a message or part puts on the wire.
struct Counter {
    std::size_t n = 0;
    void U8(const std::uint8_t&) { ++n; }
    void U32(const std::uint32_t&) { ++n; }
    void Actor(const ActorNumber&) { ++n; }
    void Bool(const bool&) { ++n; }
    void Text(const std::string&, std::size_t) { ++n; }
    void Vector(const Vec3&) { ++n; }
    void Rotation(const Quat&) { ++n; }
    void Scene(const SceneRef&) { ++n; }
    void Values(const NetValues&, std::size_t) { ++n; }
    template <class T>
    void List(const std::vector<T>&, std::size_t) {
        ++n;
    }
    // A nested part counts as one field because it is packed as an array of its own, whatever it
    // contains.
    template <class T>
    void Struct(const T&) {
        ++n;
    }
    template <class E>
    void Enum(const E&) {
        ++n;
    }
};

// Runs Fields on a default-constructed sample, so the count belongs to the type, not to a value; a
// Fields that branched on its data would break the array lengths. A message that calls another's
// Fields directly gets those fields inline: RpcRelay counts its sender plus the three of Rpc,
// giving 4.
template <class T>
std::size_t FieldCount() {
    Counter c;
    const T sample{};
    T::Fields(c, sample);
    return c.n;
}

// The stream type msgpack::packer writes to. It only borrows the buffer, which must outlive it.
struct ByteSink {
    Bytes* out;
    void write(const char* p, std::size_t n) { out->insert(out->end(), p, p + n); }
};

// Packs fields; refuses (ok = false) anything the strict reader would reject.
class Writer {
  public:
    explicit Writer(Bytes& out) : sink_{&out}, pk_(sink_) {}
    // Once false it stays false, yet packing carries on. The bytes are then unfit to send, and
    // EncodeAny discards them.
    bool ok = true;

    // The type number is element 0, hence the extra one: an RpcRelay with 4 fields opens an array
    // of 5.
    void Header(MsgType type, std::size_t fields) {
        pk_.pack_array(static_cast<std::uint32_t>(fields + 1));
        pk_.pack_uint8(static_cast<std::uint8_t>(type));
    }
    void U8(const std::uint8_t& v) { pk_.pack_uint8(v); }
    void U32(const std::uint32_t& v) { pk_.pack_uint32(v); }
    void Actor(const ActorNumber& v) { pk_.pack_int32(v); }
    void Bool(const bool& v) { v ? pk_.pack_true() : pk_.pack_false(); }
    template <class E>
    void Enum(const E& e) {
        pk_.pack_uint8(static_cast<std::uint8_t>(e));
    }
    // The limit is in bytes, not characters. Text that breaks a rule is still packed, and only the
    // flag records it.
    void Text(const std::string& s, std::size_t max) {
        if (s.size() > max || !IsCleanUtf8(s.data(), s.size())) ok = false;
        pk_.pack_str(static_cast<std::uint32_t>(s.size()));
        pk_.pack_str_body(s.data(), static_cast<std::uint32_t>(s.size()));
    }
    // msgpack-cxx packs whole-valued floats as integers; a float must stay a float on the
    // wire so that receivers can tell (int) from (float), so it is written by hand.
    void Float(float f) {
        if (!IsFinite(f)) ok = false;
        std::uint32_t bits = 0;
        // Copies the bit pattern without breaking the aliasing rules.
        std::memcpy(&bits, &f, sizeof bits);
        // The msgpack float32 marker followed by the bits, high byte first. 1.0f has the bits
        // 0x3F800000 and goes out as CA 3F 80 00 00.
        const char raw[5] = {static_cast<char>(0xca), static_cast<char>(bits >> 24),
                             static_cast<char>(bits >> 16), static_cast<char>(bits >> 8),
                             static_cast<char>(bits)};
        sink_.write(raw, sizeof raw);
    }
    void Vector(const Vec3& v) {
        pk_.pack_array(3);
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
    void Rotation(const Quat& q) {
        pk_.pack_array(4);
        Float(q.x);
        Float(q.y);
        Float(q.z);
        Float(q.w);
    }
    void Scene(const SceneRef& s) {
        pk_.pack_array(2);
        // Any negative index goes out as -1, the only negative one Reader::Scene accepts.
        pk_.pack_int32(s.buildIndex < 0 ? -1 : s.buildIndex);
        Text(s.name, kMaxIdentBytes);
    }
    // No type tag is written: Reader::ReadValue recovers the type from the msgpack kind alone.
    // Each alternative therefore needs a kind of its own, and a new one must be added on both
    // sides.
    void Value(const NetValue& value) {
        switch (TypeOf(value)) {
            case NetType::Int:
                pk_.pack_int32(std::get<std::int32_t>(value));
                break;
            case NetType::Float:
                Float(std::get<float>(value));
                break;
            case NetType::Bool:
                Bool(std::get<bool>(value));
                break;
            case NetType::Text:
                Text(std::get<std::string>(value), kMaxTextBytes);
                break;
            case NetType::Vec3:
                Vector(std::get<Vec3>(value));
                break;
        }
    }
    void Values(const NetValues& values, std::size_t max) {
        if (values.size() > max) ok = false;
        pk_.pack_array(static_cast<std::uint32_t>(values.size()));
        for (const auto& v : values) Value(v);
    }
    // Opens an inner array with its own length, which Reader::ReadStruct checks against the same
    // FieldCount.
    template <class T>
    void Struct(const T& part) {
        pk_.pack_array(static_cast<std::uint32_t>(FieldCount<T>()));
        T::Fields(*this, part);
    }
    template <class T>
    void List(const std::vector<T>& items, std::size_t max) {
        if (items.size() > max) ok = false;
        pk_.pack_array(static_cast<std::uint32_t>(items.size()));
        for (const auto& item : items) Struct(item);
    }

  private:
    // The packer keeps a reference to this sink, and Float writes to it directly. Both append to
    // one buffer, so the bytes stay in call order.
    ByteSink sink_;
    msgpack::packer<ByteSink> pk_;
};

// Reads fields from one msgpack array, checking kind and bounds of every one.
class Reader {
  public:
    // Borrows the parsed objects, which must stay alive while fields are being read.
    Reader(const msgpack::object* items, std::size_t count) : items_(items), count_(count) {}
    // Holds the first failure. From then on Next returns null, so the remaining field calls do
    // nothing and Fields needs no checks between them. The text must be a literal, because it
    // outlives the reader inside Decoded::error.
    const char* error = nullptr;

    void U8(std::uint8_t& v) {
        if (auto u = Unsigned(0xFF)) v = static_cast<std::uint8_t>(*u);
    }
    void U32(std::uint32_t& v) {
        if (auto u = Unsigned(0xFFFFFFFFu)) v = static_cast<std::uint32_t>(*u);
    }
    void Actor(ActorNumber& v) {
        if (const auto* o = Next()) {
            if (auto i = AsInt32(*o))
                v = *i;
            else
                Fail("bad integer field");
        }
    }
    void Bool(bool& v) {
        if (const auto* o = Next()) {
            if (o->type == msgpack::type::BOOLEAN)
                v = o->via.boolean;
            else
                Fail("bad bool field");
        }
    }
    template <class E>
    void Enum(E& e) {
        // Stays 0 when U8 fails; the recorded error then makes DecodeAs drop the whole message.
        std::uint8_t raw = 0;
        U8(raw);
        e = static_cast<E>(raw);  // unknown codes are carried; readers treat them as generic
    }
    void Text(std::string& s, std::size_t max) {
        if (const auto* o = Next()) ReadText(*o, s, max);
    }
    void Vector(Vec3& v) {
        if (const auto* o = Next()) ReadVector(*o, v);
    }
    void Rotation(Quat& q) {
        const auto* o = Next();
        if (!o) return;
        float f[4] = {};
        // Assigned only when all four floats passed, in the x, y, z, w order Writer::Rotation
        // uses.
        if (ReadFloats(*o, f, 4)) q = Quat{f[0], f[1], f[2], f[3]};
    }
    void Scene(SceneRef& s) {
        const auto* o = Next();
        if (!o) return;
        if (o->type != msgpack::type::ARRAY || o->via.array.size != 2)
            return (void)Fail("bad scene field");
        const auto index = AsInt32(o->via.array.ptr[0]);
        if (!index || *index < -1) return (void)Fail("bad scene index");
        s.buildIndex = *index;
        ReadText(o->via.array.ptr[1], s.name, kMaxIdentBytes);
    }
    void Values(NetValues& values, std::size_t max) {
        const auto* o = Next();
        if (!o) return;
        // The size is checked before reserve, so the sender cannot make the list allocate beyond
        // max.
        if (o->type != msgpack::type::ARRAY || o->via.array.size > max)
            return (void)Fail("bad value list");
        values.clear();
        values.reserve(o->via.array.size);
        for (std::uint32_t i = 0; i < o->via.array.size && !error; ++i)
            ReadValue(o->via.array.ptr[i], values);
    }
    template <class T>
    void Struct(T& part) {
        if (const auto* o = Next()) ReadStruct(*o, part);
    }
    template <class T>
    void List(std::vector<T>& items, std::size_t max) {
        const auto* o = Next();
        if (!o) return;
        if (o->type != msgpack::type::ARRAY || o->via.array.size > max)
            return (void)Fail("bad list");
        // Creates default items first so that ReadStruct can fill each in place; the size is
        // already bounded by max.
        items.assign(o->via.array.size, T{});
        for (std::uint32_t i = 0; i < o->via.array.size && !error; ++i)
            ReadStruct(o->via.array.ptr[i], items[i]);
    }
    // Success also requires that every element was consumed, not just that nothing failed.
    bool Done() const { return !error && next_ == count_; }

  private:
    const msgpack::object* items_;
    std::size_t count_;
    std::size_t next_ = 0;

    void Fail(const char* why) {
        if (!error) error = why;
    }
    const msgpack::object* Next() {
        if (error) return nullptr;
        if (next_ >= count_) {
            Fail("missing field");
            return nullptr;
        }
        return &items_[next_++];
    }
    // Checks the range before the callers narrow the value: 300 for a U8 fails instead of wrapping
    // to 44.
    std::optional<std::uint64_t> Unsigned(std::uint64_t max) {
        const auto* o = Next();
        if (!o) return std::nullopt;
        if (o->type != msgpack::type::POSITIVE_INTEGER || o->via.u64 > max) {
            Fail("bad unsigned field");
            return std::nullopt;
        }
        return o->via.u64;
    }
    // msgpack keeps non-negative and negative integers as separate kinds in separate union
    // members, so each needs its own test. 2147483648 is refused, while -2147483648 still fits.
    static std::optional<std::int32_t> AsInt32(const msgpack::object& o) {
        if (o.type == msgpack::type::POSITIVE_INTEGER &&
            o.via.u64 <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(o.via.u64);
        if (o.type == msgpack::type::NEGATIVE_INTEGER &&
            o.via.i64 >= std::numeric_limits<std::int32_t>::min())
            return static_cast<std::int32_t>(o.via.i64);
        return std::nullopt;
    }
    std::optional<float> AsFloat(const msgpack::object& o) {
        if (o.type != msgpack::type::FLOAT32 && o.type != msgpack::type::FLOAT64)
            return std::nullopt;
        // msgpack-cxx stores both float kinds in f64, so one read serves both.
        const double d = o.via.f64;
        // The range is tested before the cast because converting a finite double such as 1e300 to
        // float would be undefined.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            return std::nullopt;
        return static_cast<float>(d);
    }
    // On failure out may be partly filled, so callers use it only when this returns true.
    bool ReadFloats(const msgpack::object& o, float* out, std::uint32_t n) {
        if (o.type != msgpack::type::ARRAY || o.via.array.size != n) {
            Fail("bad vector field");
            return false;
        }
        for (std::uint32_t i = 0; i < n; ++i) {
            const auto f = AsFloat(o.via.array.ptr[i]);
            if (!f) {
                Fail("bad float in vector");
                return false;
            }
            out[i] = *f;
        }
        return true;
    }
    void ReadVector(const msgpack::object& o, Vec3& v) {
        float f[3] = {};
        if (ReadFloats(o, f, 3)) v = Vec3{f[0], f[1], f[2]};
    }
    void ReadText(const msgpack::object& o, std::string& s, std::size_t max) {
        if (o.type != msgpack::type::STR || o.via.str.size > max) return Fail("bad text field");
        if (!IsCleanUtf8(o.via.str.ptr, o.via.str.size)) return Fail("text is not clean UTF-8");
        // Copies the text, since the parsed string still points into the packet. On failure s
        // keeps its old value.
        s.assign(o.via.str.ptr, o.via.str.size);
    }
    // The msgpack kind selects the type, so an integer never becomes a float or the reverse.
    void ReadValue(const msgpack::object& o, NetValues& values) {
        switch (o.type) {
            case msgpack::type::POSITIVE_INTEGER:
            case msgpack::type::NEGATIVE_INTEGER:
                if (auto i = AsInt32(o))
                    values.emplace_back(*i);
                else
                    Fail("integer value out of range");
                return;
            case msgpack::type::FLOAT32:
            case msgpack::type::FLOAT64:
                if (auto f = AsFloat(o))
                    values.emplace_back(*f);
                else
                    Fail("float value not finite");
                return;
            case msgpack::type::BOOLEAN:
                values.emplace_back(o.via.boolean);
                return;
            case msgpack::type::STR: {
                std::string s;
                ReadText(o, s, kMaxTextBytes);
                // Appended even when ReadText failed, but the error is set by then and the message
                // is thrown away.
                values.emplace_back(std::move(s));
                return;
            }
            // An array inside a value list can only be a Vec3; any length but three fails in
            // ReadFloats.
            case msgpack::type::ARRAY: {
                Vec3 v;
                ReadVector(o, v);
                values.emplace_back(v);
                return;
            }
            default:
                Fail("value of unsupported kind");
        }
    }
    template <class T>
    void ReadStruct(const msgpack::object& o, T& part) {
        if (o.type != msgpack::type::ARRAY || o.via.array.size != FieldCount<T>())
            return Fail("bad nested record");
        Reader sub(o.via.array.ptr, o.via.array.size);
        T::Fields(sub, part);
        // Passing the error up stops this reader too. Leftover elements need no check, because the
        // size already equals FieldCount and each field call takes one element.
        if (sub.error) Fail(sub.error);
    }
};

template <class Variant>
Bytes EncodeAny(const Variant& message) {
    Bytes out;
    out.reserve(64);
    bool ok = true;
    std::visit(
        [&](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            Writer w(out);
            w.Header(M::kType, FieldCount<M>());
            M::Fields(w, m);
            ok = w.ok;
        },
        message);
    // Empty is an unambiguous failure mark, since even a message without fields takes two bytes:
    // KeepAlive is 91 02.
    if (!ok) out.clear();
    return out;
}

// Walks the variant's alternatives at compile time until kType matches the number received;
// running past the last one means the type is unknown to this variant.
template <class Variant, std::size_t I = 0>
Decoded<Variant> DecodeAs(std::uint8_t type, const msgpack::object_array& array) {
    if constexpr (I == std::variant_size_v<Variant>) {
        return {std::nullopt, "unknown message type"};
    } else {
        using M = std::variant_alternative_t<I, Variant>;
        if (static_cast<std::uint8_t>(M::kType) != type)
            return DecodeAs<Variant, I + 1>(type, array);
        // The size includes the type number, so an Rpc with three fields needs exactly 4 elements.
        if (array.size != 1 + FieldCount<M>()) return {std::nullopt, "wrong field count"};
        M m;
        // Skips the type number, leaving the reader only the fields.
        Reader r(array.ptr + 1, array.size - 1);
        M::Fields(r, m);
        if (!r.Done()) return {std::nullopt, r.error ? r.error : "extra fields"};
        return {Variant{std::move(m)}, {}};
    }
}

// Caps on what the msgpack parser may build before our own checks run.
const msgpack::unpack_limit kParseLimits(/*array*/ 256, /*map*/ 0, /*str*/ 4096, /*bin*/ 0,
                                         /*ext*/ 0,
                                         /*depth*/ 6);

template <class Variant>
Decoded<Variant> DecodeAny(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return {std::nullopt, "empty packet"};
    try {
        // One zone per thread, emptied after every message: no allocation per message once warm.
        thread_local msgpack::zone zone;
        // Clears the zone on each way out, exceptions included. The returned message is built
        // before this runs and holds its own copies, so nothing in it points into the zone.
        struct ClearZone {
            ~ClearZone() { zone.clear(); }
        } clearZone;
        std::size_t offset = 0;
        const auto* data = reinterpret_cast<const char*>(bytes.data());
        // Lets parsed strings point into the input bytes, which is enough because ReadText copies
        // what it keeps.
        const auto referInput = [](msgpack::type::object_type, std::size_t, void*) {
            return true;
        };  // no copies
        // The limits leave room for the largest legal message: lists reach 128 items, and the
        // deepest nesting is five arrays, for message, views, view, values and vector. Exceeding a
        // limit throws, as broken input does, and the handler below turns that into an error text.
        const msgpack::object top =
            msgpack::unpack(zone, data, bytes.size(), offset, referInput, nullptr, kParseLimits);
        // unpack stops after one object and leaves offset there, so anything behind it shows up as
        // a difference.
        if (offset != bytes.size()) return {std::nullopt, "trailing bytes"};
        if (top.type != msgpack::type::ARRAY || top.via.array.size == 0)
            return {std::nullopt, "not a message array"};
        const msgpack::object& type = top.via.array.ptr[0];
        // Checked before the cast to a byte, or type 257 would pass as 1, a Hello.
        if (type.type != msgpack::type::POSITIVE_INTEGER || type.via.u64 > 0xFF)
            return {std::nullopt, "bad message type"};
        return DecodeAs<Variant>(static_cast<std::uint8_t>(type.via.u64), top.via.array);
    } catch (const std::exception&) {
        return {std::nullopt, "undecodable msgpack"};
    }
}

}  // namespace

Bytes Encode(const ClientMessage& message) { return EncodeAny(message); }

Bytes Encode(const ServerMessage& message) { return EncodeAny(message); }

// Only client types are in this variant, so a server message such as type 64 is refused as
// unknown.
Decoded<ClientMessage> DecodeClientMessage(std::span<const std::uint8_t> bytes) {
    return DecodeAny<ClientMessage>(bytes);
}

Decoded<ServerMessage> DecodeServerMessage(std::span<const std::uint8_t> bytes) {
    return DecodeAny<ServerMessage>(bytes);
}

std::string CleanText(std::string_view text, std::size_t maxBytes) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = CharLength(text.data(), text.size(), i);
        const std::size_t take = length == 0 ? 1 : length;  // a bad byte becomes one '?'
        // Stops at the first character that does not fit, even if a shorter one follows. With
        // maxBytes 4, "abc" plus a two-byte character gives "abc".
        if (out.size() + take > maxBytes) break;
        if (length == 0)
            out += '?';
        else
            out.append(text.substr(i, length));
        i += take;
    }
    return out;
}

// Packs the view for real, because msgpack integers vary in length with their value. View id 5
// with one Vec3 takes 19 bytes: four of array headers and id, plus three floats of 5. The headers
// of the message and its view list are not included, so a caller filling a packet must allow for
// them.
std::size_t EncodedSize(const ViewState& view) {
    Bytes scratch;
    Writer w(scratch);
    w.Struct(view);
    return scratch.size();
}

}  // namespace drav::net
