#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace drav::net {

/// Server-assigned number of a networked object, unique within its room; 0 means none.
using ViewId = std::uint32_t;
/// Server-assigned number of a player within its room, starting at 1; 0 means none.
using ActorNumber = std::int32_t;

/// A 3-vector on the wire (positions, Euler angles in degrees).
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
    bool operator==(const Vec3&) const = default;
};

/// A rotation quaternion on the wire; the default is no rotation.
struct Quat {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;
    bool operator==(const Quat&) const = default;
};

/// One typed remote-call argument or state-stream value.
using NetValue = std::variant<std::int32_t, float, bool, std::string, Vec3>;
/// Arguments of one remote call, or the values one component writes in a stream tick.
using NetValues = std::vector<NetValue>;

/// The kinds a NetValue can hold, in variant order.
enum class NetType : std::uint8_t { Int, Float, Bool, Text, Vec3 };

/// The kind held by a value.
NetType TypeOf(const NetValue& value);
/// Short name of a kind for diagnostic lines ("int", "float", "bool", "text", "vec3").
const char* TypeName(NetType type);
/// The kinds of a value list as "(int, text)" for diagnostic lines.
std::string DescribeTypes(const NetValues& values);

/// A scene as the game names it: by build index, by name, or (from the scene layer) both.
struct SceneRef {
    std::int32_t buildIndex = -1;
    std::string name;

    /// A scene known by its build index only.
    static SceneRef ByIndex(std::int32_t index);
    /// A scene known by its name only.
    static SceneRef ByName(std::string sceneName);
    /// True when the reference names a scene at all.
    bool IsSet() const { return buildIndex >= 0 || !name.empty(); }
    /// True when both references name the same scene by index or by name.
    bool Matches(const SceneRef& other) const;
    /// "MultiPlayers", "#0" or "MultiPlayers#2" for diagnostic lines.
    std::string ToString() const;
    bool operator==(const SceneRef&) const = default;
};

}  // namespace drav::net
