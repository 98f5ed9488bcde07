/*
 * Turns wire values into type names for diagnostic lines and compares scene references that may
 * carry a build index, a name or both.
 */
#include "platform/net/net_types.h"

namespace drav::net {

// The cast holds only while NetType lists its kinds in the variant's order: index 3 is std::string
// and so Text.
NetType TypeOf(const NetValue& value) { return static_cast<NetType>(value.index()); }

const char* TypeName(NetType type) {
    switch (type) {
        case NetType::Int:
            return "int";
        case NetType::Float:
            return "float";
        case NetType::Bool:
            return "bool";
        case NetType::Text:
            return "text";
        case NetType::Vec3:
            return "vec3";
    }
    return "?";
}

std::string DescribeTypes(const NetValues& values) {
    std::string out = "(";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ", ";
        out += TypeName(TypeOf(values[i]));
    }
    return out + ")";
}

SceneRef SceneRef::ByIndex(std::int32_t index) { return SceneRef{index, {}}; }

SceneRef SceneRef::ByName(std::string sceneName) { return SceneRef{-1, std::move(sceneName)}; }

// Two build indices settle the answer alone, so {2, "A"} and {3, "A"} differ. Otherwise both need
// the same non-empty name, and ByIndex(0) never matches ByName("A").
bool SceneRef::Matches(const SceneRef& other) const {
    if (buildIndex >= 0 && other.buildIndex >= 0) return buildIndex == other.buildIndex;
    return !name.empty() && name == other.name;
}

std::string SceneRef::ToString() const {
    std::string out = name;
    if (buildIndex >= 0) out += "#" + std::to_string(buildIndex);
    return out.empty() ? "(none)" : out;
}

}  // namespace drav::net
