#pragma once

#include "platform/math/quaternion.h"
#include "platform/net/net_client.h"
#include "platform/net/scene_hooks.h"
#include "platform/scene/engine.h"
#include "platform/scene/ref.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace drav {

class GameObject;
class NetView;

/// The engine's networking client and its scene side: networked objects are built from
/// templates by name, remote calls reach their object's components, state streams are
/// written and read by their observed components, and room scene loads go through the
/// scene manager. Events are handled in the frame's network phase, sends go out last.
class NetworkService final : public EngineService, public net::SceneHooks {
  public:
    explicit NetworkService(Engine& engine);
    ~NetworkService() override;

    net::NetClient& client() { return *client_; }
    /// Replaces the client's settings (server address, port, application id); only while
    /// disconnected.
    void Configure(const net::NetSettings& settings);

    /// Creates a networked copy of a template: through the room when in one, else a local
    /// object with a local view id. Null for an unknown template.
    GameObject* Instantiate(std::string_view templateName, Vector3 position, Quaternion rotation);
    /// The object of a view on this peer, or null.
    NetView* FindView(net::ViewId view) const;
    /// The sender of the remote call being delivered (0 outside a delivery).
    net::ActorNumber currentSender() const { return sender_; }
    /// Remote calls of the room this peer sent (run here at once), by method name.
    const std::map<std::string, int>& callsSent() const { return callsSent_; }
    /// Remote calls of the room received from the other peers, by method name.
    const std::map<std::string, int>& callsReceived() const { return callsReceived_; }
    /// Networked objects of the room created by this peer, by template name.
    const std::map<std::string, int>& ownCreated() const { return ownCreated_; }
    /// Networked objects of the room created by the other peers, by template name.
    const std::map<std::string, int>& othersCreated() const { return othersCreated_; }

    /// The remote calls each networked object ran on this peer, by sender, in the order
    /// they ran: each call as its index in `callNames()`. Kept for the first
    /// `kCallTrailLength` calls of each sender on each object, to show that every sender's
    /// calls arrive in the order they were sent.
    using CallTrail = std::map<net::ActorNumber, std::vector<std::uint16_t>>;
    static constexpr std::size_t kCallTrailLength = 20000;
    const std::map<net::ViewId, CallTrail>& callTrails() const { return callTrails_; }
    const std::vector<std::string>& callNames() const { return callNames_; }

    // The scene side the client calls.
    bool InstantiateView(const net::NetObject& object) override;
    void DestroyView(net::ViewId view) override;
    void DeliverRpc(net::ViewId view, const std::string& method, const net::NetValues& args,
                    net::ActorNumber sender) override;
    void SerializeView(net::ViewId view, net::StateStream& stream) override;
    void LoadScene(const net::SceneRef& scene) override;
    net::SceneRef ActiveScene() const override;

  private:
    friend class NetView;
    void Forget(net::ViewId view);
    GameObject* Build(const std::string& templateName, Vector3 position, Quaternion rotation,
                      net::ViewId view, net::ActorNumber owner);

    Engine& engine_;
    std::unique_ptr<net::NetClient> client_;
    std::map<net::ViewId, Ref<NetView>> views_;
    net::ViewId nextLocalView_ = 1u << 30;  // offline ids, far above the server's blocks
    net::ActorNumber sender_ = 0;
    Engine::HookId serviceHook_, sendHook_;
    bool loadingForRoom_ = false;
    std::map<std::string, int> callsSent_, callsReceived_, ownCreated_, othersCreated_;
    std::map<net::ViewId, CallTrail> callTrails_;
    std::vector<std::string> callNames_;
    std::map<std::string, std::uint16_t, std::less<>> callIndex_;
};

/// The networking client of the running engine, for the lobby and the online scene.
namespace Network {
net::NetClient& client();
/// Creates a networked copy of a template (see NetworkService::Instantiate).
GameObject* Instantiate(std::string_view templateName, Vector3 position, Quaternion rotation);
}  // namespace Network

}  // namespace drav
