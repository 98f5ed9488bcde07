#include "platform/net/rpc_registry.h"

#include <spdlog/spdlog.h>

namespace drav::net {

bool MatchesSignature(const RpcSignature& signature, const NetValues& args) {
    if (signature.size() != args.size()) return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (TypeOf(args[i]) != signature[i]) return false;
    }
    return true;
}

std::string DescribeSignature(const RpcSignature& signature) {
    std::string out = "(";
    for (std::size_t i = 0; i < signature.size(); ++i) {
        if (i > 0) out += ", ";
        out += TypeName(signature[i]);
    }
    return out + ")";
}

void LogNoReceiver(ViewId view, std::string_view method,
                   const std::vector<std::string_view>& classes) {
    std::string names;
    for (const auto c : classes) names += (names.empty() ? "" : ", ") + std::string(c);
    spdlog::warn("net: remote call '{}' on view {} dropped: no receiver of that name on [{}]",
                 method, view, names);
}

void LogWrongArguments(ViewId view, std::string_view className, std::string_view method,
                       const RpcSignature& expected, const NetValues& args) {
    spdlog::warn("net: remote call '{}' on view {} dropped: {}.{} takes {}, the call carries {}",
                 method, view, className, method, DescribeSignature(expected), DescribeTypes(args));
}

void LogWrongClass(ViewId view, std::string_view className, std::string_view method) {
    spdlog::error("net: remote call '{}' on view {} dropped: the component given as {} is not one",
                  method, view, className);
}

}  // namespace drav::net
