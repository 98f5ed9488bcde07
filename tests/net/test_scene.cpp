/*
 * Holds one peer's networked objects in memory and records what is done to them. A template name
 * decides an object's components; remote calls reach them through a shared registry and end up in
 * the scene's call list, while state streams pass through them in order. A scene load is only
 * noted when requested; EndFrame completes it, drops the objects and tells the client.
 */
#include "tests/net/test_scene.h"

namespace drav::net::test {

namespace {

// Scene names and build indices the way the game numbers them.
SceneRef Complete(const SceneRef& scene) {
    // A reference matching one of these is replaced by the full entry; an unknown scene passes
    // through as given.
    static const std::vector<SceneRef> kScenes = {{0, "Start"}, {1, "Menu"}, {2, "MultiPlayers"}};
    for (const auto& known : kScenes) {
        if (known.Matches(scene)) return known;
    }
    return scene;
}

}  // namespace

void Mover::SerializeState(StateStream& stream) {
    stream.Serialize(moveSpeed);
    // Serialize works in both directions on the same variable, so after a read it holds the
    // received speed.
    if (stream.IsReading()) speedsRead.push_back(moveSpeed);
}

void Hub::SerializeState(StateStream& stream) {
    stream.Serialize(online);
    // No flag announces the mark: the writer adds it only when pending, and the reader takes
    // leftover data as its sign. So a Hub must be the last component of its object, or the next
    // one's data would be read as a mark.
    if (stream.IsWriting() ? !markPending : stream.Remaining() == 0) return;
    stream.Serialize(mark);
    markPending = false;
    if (stream.IsReading()) ++marksRead;
}

void Mover::interes(Vec3 p) {
    position = p;
    // The sender is left 0 here because a receiver is not told it; DeliverRpc fills it in
    // afterwards.
    scene->Record({view, "interes", {p}, 0});
}

void Mover::animatedP(int kind) { scene->Record({view, "animatedP", {kind}, 0}); }

void Hub::FIRE_Online(int kind) { scene->Record({view, "FIRE_Online", {kind}, 0}); }

void Hub::PauseGameOnline(std::string name) { scene->Record({view, "PauseGameOnline", {name}, 0}); }

const RpcRegistry<TestComponent>& TestScene::Registry() {
    static const RpcRegistry<TestComponent> registry = [] {
        RpcRegistry<TestComponent> r;
        r.Register("interes", &Mover::interes);
        r.Register("animatedP", &Mover::animatedP);
        r.Register("FIRE_Online", &Hub::FIRE_Online);
        r.Register("PauseGameOnline", &Hub::PauseGameOnline);
        return r;
    }();
    return registry;
}

TestScene::TestScene(SceneRef start) : active_(Complete(start)) {}

bool TestScene::InstantiateView(const NetObject& object) {
    TestObject made;
    made.info = object;
    if (object.templateName == "Player") {
        // The order counts: it is the stream order, and MoverOf and HubOf pick components by
        // index.
        made.components.push_back(std::make_unique<Mover>());
        made.components.push_back(std::make_unique<Hub>());
    } else if (object.templateName == "Spawner") {
        made.components.push_back(std::make_unique<Hub>());
    } else {
        return false;
    }
    for (auto& c : made.components) {
        c->scene = this;
        c->view = object.viewId;
    }
    objects_[object.viewId] = std::move(made);
    return true;
}

void TestScene::DestroyView(ViewId view) {
    // A view that is not in the scene does not raise the count.
    if (objects_.erase(view) > 0) ++destroyed_;
}

void TestScene::DeliverRpc(ViewId view, const std::string& method, const NetValues& args,
                           ActorNumber sender) {
    TestObject* object = Find(view);
    if (!object) return;
    std::vector<RpcRegistry<TestComponent>::Target> targets;
    for (auto& c : object->components) targets.push_back({c.get()});
    // Records from this index on were added by this dispatch. With 3 calls before and 2 receivers
    // run, entries 3 and 4 get the sender.
    const std::size_t before = calls_.size();
    Registry().Dispatch(targets, method, args, view);
    for (std::size_t i = before; i < calls_.size(); ++i) calls_[i].sender = sender;
}

void TestScene::SerializeView(ViewId view, StateStream& stream) {
    TestObject* object = Find(view);
    if (!object) return;
    if (stream.IsReading()) ++object->streamsRead;
    for (auto& c : object->components) c->SerializeState(stream);
}

void TestScene::LoadScene(const SceneRef& scene) {
    loadRequests_.push_back(scene);
    // A second request before the load completes replaces the first, though both stay in the
    // request list.
    pending_ = scene;
}

void TestScene::EndFrame() {
    if (!pending_ || holdLoads_) return;
    // The old scene goes with every object in it.
    for (const auto& [id, object] : objects_) {
        if (client_) client_->ForgetView(id);
    }
    destroyed_ += static_cast<int>(objects_.size());
    objects_.clear();
    // The new scene is active and the request cleared before the client is told, so a load
    // requested from within SceneLoaded would stay pending for the next EndFrame.
    active_ = Complete(*pending_);
    pending_.reset();
    if (client_) client_->SceneLoaded();
}

TestObject* TestScene::Find(ViewId view) {
    const auto it = objects_.find(view);
    return it == objects_.end() ? nullptr : &it->second;
}

std::vector<TestObject*> TestScene::ByTemplate(const std::string& templateName) {
    std::vector<TestObject*> out;
    // The map is walked by ascending view id. The pointers hold until their object is destroyed or
    // its scene is left.
    for (auto& [id, object] : objects_) {
        if (object.info.templateName == templateName) out.push_back(&object);
    }
    return out;
}

std::vector<CallRecord> TestScene::CallsOf(const std::string& method) const {
    std::vector<CallRecord> out;
    for (const auto& c : calls_) {
        if (c.method == method) out.push_back(c);
    }
    return out;
}

// The template check makes the cast valid, since a Spawner's first component is a Hub.
Mover* MoverOf(TestScene& scene, ViewId view) {
    TestObject* object = scene.Find(view);
    return object && object->info.templateName == "Player"
               ? static_cast<Mover*>(object->components[0].get())
               : nullptr;
}

// A Spawner gives null here although it has a Hub, as only a Player has one at index 1.
Hub* HubOf(TestScene& scene, ViewId view) {
    TestObject* object = scene.Find(view);
    return object && object->info.templateName == "Player"
               ? static_cast<Hub*>(object->components[1].get())
               : nullptr;
}

}  // namespace drav::net::test
