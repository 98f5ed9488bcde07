#pragma once

#include "platform/net/net_types.h"
#include "platform/net/state_stream.h"

#include <string>

namespace drav::net {

/// A networked object as the scene layer creates it.
struct NetObject {
    ViewId viewId = 0;
    ActorNumber owner = 0;
    std::string templateName;
    Vec3 position;
    Quat rotation;
    std::uint8_t group = 0;
    bool isMine = false;  ///< created by this peer
};

/// What the networking client asks of the scene. The scene layer implements it once
/// (its NetView component carries the view id) and hands it to NetClient::SetSceneHooks.
/// Every call comes on the main thread, from inside a NetClient operation or Service().
class SceneHooks {
  public:
    virtual ~SceneHooks() = default;
    /// Creates the scene copy of a networked object from its template: for this peer's own
    /// objects from inside NetClient::Instantiate, for others' when their creation arrives.
    /// Returns false when the template is unknown.
    virtual bool InstantiateView(const NetObject& object) = 0;
    /// Removes the scene copy of a networked object (its owner destroyed it or left).
    virtual void DestroyView(ViewId view) = 0;
    /// Runs the receivers of `method` on the components of the view's object (see RpcRegistry).
    virtual void DeliverRpc(ViewId view, const std::string& method, const NetValues& args,
                            ActorNumber sender) = 0;
    /// Calls SerializeState of every observed component of the view's object, in a fixed
    /// order: the stream writes on the owner and reads on the other peers.
    virtual void SerializeView(ViewId view, StateStream& stream) = 0;
    /// Starts loading a scene. Delivery of network messages is held from this call until
    /// the scene layer calls NetClient::SceneLoaded() with the new scene in place.
    virtual void LoadScene(const SceneRef& scene) = 0;
    /// The scene in place now, with its name and build index.
    virtual SceneRef ActiveScene() const = 0;
};

}  // namespace drav::net
