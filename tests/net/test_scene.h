#pragma once

#include "platform/net/net_client.h"
#include "platform/net/rpc_registry.h"
#include "platform/net/scene_hooks.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A small scene for the networking tests: networked objects made of a few components
// that look like the game's online ones, with their receivers and SerializeState.
namespace drav::net::test {

class TestScene;

/// Base of the test components (the scene layer's Component plays this part in the game).
class TestComponent {
  public:
    virtual ~TestComponent() = default;
    virtual std::string_view ClassName() const = 0;
    virtual void SerializeState(StateStream& /*stream*/) {}
    TestScene* scene = nullptr;
    ViewId view = 0;
};

/// Like the online movement controller: a position call and a speed in its stream.
class Mover : public TestComponent {
  public:
    std::string_view ClassName() const override { return "Mover"; }
    void SerializeState(StateStream& stream) override;
    void interes(Vec3 position);
    void animatedP(int kind);
    int moveSpeed = 8;
    Vec3 position;
    std::vector<int> speedsRead;  ///< every value a reading stream brought
};

/// Like the online hub: an integer call, a text call and a bool in its stream; last in its
/// object's stream, it may add a mark now and then (as a monster's position ends its tick).
class Hub : public TestComponent {
  public:
    std::string_view ClassName() const override { return "Hub"; }
    void SerializeState(StateStream& stream) override;
    void FIRE_Online(int kind);
    void PauseGameOnline(std::string name);
    bool online = false;
    bool markPending = false;  ///< owner: the next tick carries `mark`
    Vec3 mark;
    int marksRead = 0;
};

/// One received or local remote call, as a receiver saw it.
struct CallRecord {
    ViewId view = 0;
    std::string method;
    NetValues args;
    ActorNumber sender = 0;
};

/// One networked object of the test scene.
struct TestObject {
    NetObject info;
    std::vector<std::unique_ptr<TestComponent>> components;
    int streamsRead = 0;
};

/// The scene hooks of one test peer.
class TestScene : public SceneHooks {
  public:
    explicit TestScene(SceneRef start = SceneRef{1, "Menu"});

    void Attach(NetClient* client) { client_ = client; }
    /// What the scene layer does at the end of a frame: completes a pending scene load.
    void EndFrame();
    /// Keeps a scene load pending across frames (to test held delivery).
    void HoldLoads(bool hold) { holdLoads_ = hold; }

    TestObject* Find(ViewId view);
    /// The objects of a template, in creation order.
    std::vector<TestObject*> ByTemplate(const std::string& templateName);
    const std::vector<CallRecord>& Calls() const { return calls_; }
    /// The calls of one method, in the order the receivers ran.
    std::vector<CallRecord> CallsOf(const std::string& method) const;
    void Record(CallRecord call) { calls_.push_back(std::move(call)); }
    const std::vector<SceneRef>& LoadRequests() const { return loadRequests_; }
    int DestroyedCount() const { return destroyed_; }

    // SceneHooks
    bool InstantiateView(const NetObject& object) override;
    void DestroyView(ViewId view) override;
    void DeliverRpc(ViewId view, const std::string& method, const NetValues& args,
                    ActorNumber sender) override;
    void SerializeView(ViewId view, StateStream& stream) override;
    void LoadScene(const SceneRef& scene) override;
    SceneRef ActiveScene() const override { return active_; }

    /// The receivers of the test components.
    static const RpcRegistry<TestComponent>& Registry();

  private:
    NetClient* client_ = nullptr;
    SceneRef active_;
    std::optional<SceneRef> pending_;
    bool holdLoads_ = false;
    std::map<ViewId, TestObject> objects_;
    std::vector<CallRecord> calls_;
    std::vector<SceneRef> loadRequests_;
    int destroyed_ = 0;
};

/// The Mover of a Player object, or null when the scene has no such view.
Mover* MoverOf(TestScene& scene, ViewId view);
/// The Hub of a Player object, or null.
Hub* HubOf(TestScene& scene, ViewId view);

}  // namespace drav::net::test
