/*
 * Joins the networking client to the scene by building, finding and destroying networked objects
 * and passing calls and streams to their components. Frame hooks drive the client, which calls
 * back through the SceneHooks methods. Those methods share views_, the map from view id to object,
 * which Build fills and Forget or a room scene load empties. A room scene load ends with
 * SceneLoaded on the client, either from the loaded listener or at once when no load starts.
 */
#include "platform/net/network_service.h"

#include "platform/log/log.h"
#include "platform/net/net_view.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace drav {

namespace {
net::Vec3 ToWire(Vector3 v) { return {v.x, v.y, v.z}; }
net::Quat ToWire(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Vector3 FromWire(net::Vec3 v) { return {v.x, v.y, v.z}; }
Quaternion FromWire(net::Quat q) { return {q.x, q.y, q.z, q.w}; }
}  // namespace

// Both hooks capture the service rather than the client, so they keep working after Configure
// swaps client_.
NetworkService::NetworkService(Engine& engine)
    : engine_(engine),
      client_(std::make_unique<net::NetClient>()),
      serviceHook_(engine.AddHook(FramePhase::Network, [this] { client_->Service(); })),
      sendHook_(engine.AddHook(FramePhase::NetworkSend, [this] { client_->SendOutgoing(); })) {
    client_->SetSceneHooks(this);
    // Loads not started for the room are ignored. The map is cleared before SceneLoaded so that
    // views built during that call stay registered.
    engine.scenes().AddLoadedListener([this](Scene&) {
        if (!loadingForRoom_) return;
        loadingForRoom_ = false;
        views_.clear();  // the old scene's objects are gone
        client_->SceneLoaded();
    });
}

// The hooks capture this and must go first; the client, a member, is still alive here and loses
// its pointer back to the service.
NetworkService::~NetworkService() {
    engine_.RemoveHook(serviceHook_);
    engine_.RemoveHook(sendHook_);
    client_->SetSceneHooks(nullptr);
}

// Replacing the client destroys the old one, so references obtained from client() end here, and
// the new client needs the scene hooks set again. An attempt still connecting also blocks the
// change.
void NetworkService::Configure(const net::NetSettings& settings) {
    if (client_->IsConnectingOrConnected()) {
        Log::Warn("net: settings change refused while connected");
        return;
    }
    client_ = std::make_unique<net::NetClient>(settings);
    client_->SetSceneHooks(this);
}

GameObject* NetworkService::Build(const std::string& templateName, Vector3 position,
                                  Quaternion rotation, net::ViewId view, net::ActorNumber owner) {
    Scene& scene = engine_.scene();
    // One build scope around the copy and its identity, so every Awake sees the view id.
    Scene::BuildScope scope(scene);
    GameObject* root = engine_.templates().Instantiate(scene, templateName, position, rotation);
    // An unknown template leaves views_ untouched.
    if (!root) return nullptr;
    NetView* netView = root->GetComponent<NetView>();
    // A template may bring its own NetView; a second one is not added.
    if (!netView) netView = &root->AddComponent<NetView>();
    netView->viewID = view;
    netView->ownerActor = owner;
    views_[view] = netView;
    return root;
}

GameObject* NetworkService::Instantiate(std::string_view templateName, Vector3 position,
                                        Quaternion rotation) {
    std::string name(templateName);
    // Offline ids count up from 1 << 30 (1073741824), with owner 0.
    if (!client_->InRoom()) return Build(name, position, rotation, nextLocalView_++, 0);
    auto made = client_->Instantiate(name, ToWire(position), ToWire(rotation));
    if (!made) return nullptr;
    // The object itself comes from views_, where Build recorded it under its id; null if nothing
    // is registered there.
    NetView* v = FindView(made->viewId);
    return v ? &v->gameObject() : nullptr;
}

NetView* NetworkService::FindView(net::ViewId view) const {
    auto it = views_.find(view);
    return it == views_.end() ? nullptr : it->second.get();
}

// A repeated or unknown id stops at the lookup, so the client hears of each registered view once.
void NetworkService::Forget(net::ViewId view) {
    auto it = views_.find(view);
    if (it == views_.end()) return;
    views_.erase(it);
    client_->ForgetView(view);
}

bool NetworkService::InstantiateView(const net::NetObject& object) {
    // Counted before building, so a template that fails to build is included.
    ++(object.isMine ? ownCreated_ : othersCreated_)[object.templateName];
    return Build(object.templateName, FromWire(object.position), FromWire(object.rotation),
                 object.viewId, object.owner) != nullptr;
}

// The map entry is not erased here; NetView::OnDestroy does that through Forget.
void NetworkService::DestroyView(net::ViewId view) {
    if (NetView* v = FindView(view)) engine_.scene().Destroy(v->gameObject());
}

void NetworkService::DeliverRpc(net::ViewId view, const std::string& method,
                                const net::NetValues& args, net::ActorNumber sender) {
    NetView* v = FindView(view);
    if (!v) {
        Log::WarnOnce("net-view:" + std::to_string(view), "net: remote call '" + method +
                                                              "' for view " + std::to_string(view) +
                                                              " that has no object here");
        return;
    }
    // Calls dropped above for lack of an object enter neither count.
    if (sender == client_->LocalActor())
        ++callsSent_[method];
    else
        ++callsReceived_[method];
    std::vector<std::uint16_t>& trail = callTrails_[view][sender];
    // A full trail stops recording, but the call is still dispatched.
    if (trail.size() < kCallTrailLength) {
        // A new name takes the current size as its index, the slot push_back then fills: the first
        // name gets 0, the next new one 1, and a repeat of the first gets 0 again.
        auto [at, added] =
            callIndex_.try_emplace(method, static_cast<std::uint16_t>(callNames_.size()));
        if (added) callNames_.push_back(method);
        trail.push_back(at->second);
    }
    const auto targets = CallTargets(v->gameObject());
    // A receiver may send a call that runs inside this one, so the outer sender is put back: with
    // actor 1 answering a call from actor 2, sender_ goes 0, 2, 1, 2, 0.
    net::ActorNumber outer = sender_;
    sender_ = sender;
    RpcReceivers().Dispatch(targets, method, args, view);
    sender_ = outer;
}

// Writing and reading share this path, so the components must come in the same order on every peer
// for the values to line up.
void NetworkService::SerializeView(net::ViewId view, net::StateStream& stream) {
    if (NetView* v = FindView(view))
        for (StreamedState* s : v->Observed()) s->SerializeState(stream);
}

// The index is used only if the scene manager has it; otherwise the name decides.
void NetworkService::LoadScene(const net::SceneRef& scene) {
    bool asked = scene.buildIndex >= 0 && engine_.scenes().Has(scene.buildIndex)
                     ? engine_.scenes().LoadScene(scene.buildIndex)
                     : engine_.scenes().LoadScene(scene.name);
    // The flag is raised after LoadScene returns, so this relies on the loaded listener running
    // later than the request.
    if (asked) {
        loadingForRoom_ = true;
    } else {
        client_->SceneLoaded();  // nothing to wait for: deliver into the scene we have
    }
}

// Carries both index and name, so it can be matched against a reference that has only one of them.
net::SceneRef NetworkService::ActiveScene() const {
    Scene& s = engine_.scene();
    return net::SceneRef{s.buildIndex(), s.name()};
}

namespace Network {
net::NetClient& client() { return Engine::Current().Service<NetworkService>().client(); }
GameObject* Instantiate(std::string_view templateName, Vector3 position, Quaternion rotation) {
    return Engine::Current().Service<NetworkService>().Instantiate(templateName, position,
                                                                   rotation);
}
}  // namespace Network

}  // namespace drav
