/*
 * Checks a remote call's arguments against a receiver's kinds and words the warnings for dropped
 * calls. RpcRegistry::Dispatch runs the check before it invokes a receiver, since the std::get in
 * NetArg::From throws on a value of another kind. A mismatch is logged per target, an unknown name
 * once after the loop over the targets.
 */
#include "platform/net/rpc_registry.h"

#include "platform/log/log.h"

namespace drav::net {

bool MatchesSignature(const RpcSignature& signature, const NetValues& args) {
    // The size test comes first so that signature[i] stays in range below; two empty lists match.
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

void LogNoReceiver(ViewId view, std::string_view method, const std::vector<std::string>& classes) {
    std::string names;
    for (const auto& c : classes) names += (names.empty() ? "" : ", ") + c;
    Log::Warn("net: remote call '" + std::string(method) + "' on view " + std::to_string(view) +
              " dropped: no receiver of that name on [" + names + "]");
}

void LogWrongArguments(ViewId view, std::string_view className, std::string_view method,
                       const RpcSignature& expected, const NetValues& args) {
    Log::Warn("net: remote call '" + std::string(method) + "' on view " + std::to_string(view) +
              " dropped: " + std::string(className) + "." + std::string(method) + " takes " +
              DescribeSignature(expected) + ", the call carries " + DescribeTypes(args));
}

}  // namespace drav::net
