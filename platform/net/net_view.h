#pragma once

#include "platform/math/vector3.h"
#include "platform/net/net_types.h"
#include "platform/net/rpc_registry.h"
#include "platform/net/state_stream.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <string>
#include <vector>

namespace drav {

/// A component that sends its state to the other peers: `SerializeState` writes its
/// values in order on the object's owner and reads them, in the same order, elsewhere.
class StreamedState {
  public:
    virtual ~StreamedState() = default;
    /// Called at each stream tick of a networked object.
    virtual void SerializeState(net::StateStream& stream) = 0;
};

/// The networked identity of a game object: its view id and owner, the components whose
/// state streams, and remote calls by method name to the same object on every peer.
class NetView final : public Component {
  public:
    net::ViewId viewID = 0;           ///< Given by the room server; local ids offline.
    net::ActorNumber ownerActor = 0;  ///< The player who created the object.
    /// Streamed in this order; empty means every StreamedState component of the object,
    /// in the order they were added.
    std::vector<Ref<Component>> ObservedComponents;

    /// The ownership test: this peer created the object, or there is no room (offline
    /// play owns everything).
    bool isMine() const;

    /// Runs `method` on this object's components on every peer: here at once, inside the
    /// call, then on the others in the order this peer sent. Offline it runs here only.
    template <class... A>
    void RPC(const std::string& method, const A&... args) {
        SendRpc(method, net::NetArgs(args...));
    }
    void SendRpc(const std::string& method, const net::NetValues& args);

    /// The streamed components in stream order.
    std::vector<StreamedState*> Observed() const;

    void OnDestroy() override;
};

/// The receivers a remote call of a networked object reaches: the components of the object
/// and of its children, depth first, one per class (the first one found), so that the hub
/// on the player's child "UI" or a hit zone on a body part answers for the whole object.
std::vector<net::RpcRegistry<Component>::Target> CallTargets(GameObject& root);

/// The table of remote-call receivers of every component class:
///   RpcReceivers().Register("FIRE_Online", &UIControl::FIRE_Online);
net::RpcRegistry<Component>& RpcReceivers();

}  // namespace drav

namespace drav::net {
/// The engine's vector travels as the wire's 3-vector.
template <>
struct NetArg<drav::Vector3> {
    static constexpr NetType kType = NetType::Vec3;
    static drav::Vector3 From(const NetValue& v) {
        const Vec3& w = std::get<Vec3>(v);
        return {w.x, w.y, w.z};
    }
    static NetValue To(const drav::Vector3& v) { return NetValue(Vec3{v.x, v.y, v.z}); }
};
}  // namespace drav::net
