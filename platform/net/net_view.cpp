/*
 * Connects a game object to the room for remote calls, ownership and state streaming. In a room, a
 * call on a view the service knows goes through the client; otherwise it is dispatched directly to
 * the receivers that CallTargets gathers. Without a room every view counts as this peer's own.
 */
#include "platform/net/net_view.h"

#include "platform/net/network_service.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

#include <algorithm>
#include <typeindex>
#include <typeinfo>

namespace drav {

// The function-local static is built on first use, so a registration made during static
// initialisation elsewhere still finds a live table.
net::RpcRegistry<Component>& RpcReceivers() {
    static net::RpcRegistry<Component> registry;
    return registry;
}

std::vector<net::RpcRegistry<Component>::Target> CallTargets(GameObject& root) {
    std::vector<net::RpcRegistry<Component>::Target> targets;
    std::vector<std::type_index> classes;
    std::vector<GameObject*> pending{&root};
    while (!pending.empty()) {
        GameObject* obj = pending.back();
        pending.pop_back();
        for (const auto& c : obj->components()) {
            std::type_index type(typeid(*c));
            // Classes are compared by exact runtime type across the whole tree: a component on the
            // root hides one of the same class on a child, but a base and a derived class both
            // become targets.
            if (std::find(classes.begin(), classes.end(), type) != classes.end()) continue;
            classes.push_back(type);
            targets.push_back({c.get()});
        }
        // Children in their order: pushed last-first so the first child comes next.
        for (int i = obj->transform().childCount() - 1; i >= 0; --i)
            pending.push_back(&obj->transform().GetChild(i)->gameObject());
    }
    return targets;
}

static NetworkService* RoomService() {
    auto* service = Engine::Current().FindService<NetworkService>();
    return service && service->client().InRoom() ? service : nullptr;
}

bool NetView::isMine() const {
    NetworkService* service = RoomService();
    return !service || service->client().IsMine(viewID);
}

void NetView::SendRpc(const std::string& method, const net::NetValues& args) {
    // Being in a room is not enough: the id must also map to this very object, or the call would
    // reach another object or none.
    if (NetworkService* service = RoomService(); service && service->FindView(viewID) == this) {
        service->client().Rpc(viewID, method, args);  // runs here too, inside the call
        return;
    }
    // Offline (or a view the room never heard of): the call runs on this peer only.
    const auto targets = CallTargets(gameObject());
    RpcReceivers().Dispatch(targets, method, args, viewID);
}

std::vector<StreamedState*> NetView::Observed() const {
    std::vector<StreamedState*> out;
    // A filled list is final: null or non-streaming entries are skipped, without falling back to
    // the object's other components.
    if (!ObservedComponents.empty()) {
        for (const Ref<Component>& c : ObservedComponents)
            if (auto* s = dynamic_cast<StreamedState*>(c.get())) out.push_back(s);
        return out;
    }
    for (const auto& c : gameObject().components())
        if (auto* s = dynamic_cast<StreamedState*>(c.get())) out.push_back(s);
    return out;
}

void NetView::OnDestroy() {
    if (auto* service = Engine::Current().FindService<NetworkService>()) service->Forget(viewID);
}

}  // namespace drav
