#include "platform/net/net_view.h"

#include "platform/net/network_service.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace drav {

net::RpcRegistry<Component>& RpcReceivers() {
    static net::RpcRegistry<Component> registry;
    return registry;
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
    if (NetworkService* service = RoomService(); service && service->FindView(viewID) == this) {
        service->client().Rpc(viewID, method, args);  // runs here too, inside the call
        return;
    }
    // Offline (or a view the room never heard of): the call runs on this peer only.
    std::vector<std::string> names;
    std::vector<net::RpcRegistry<Component>::Target> targets;
    for (const auto& c : gameObject().components()) names.push_back(c->className());
    for (std::size_t i = 0; i < names.size(); ++i)
        targets.push_back({names[i], gameObject().components()[i].get()});
    RpcReceivers().Dispatch(targets, method, args, viewID);
}

std::vector<StreamedState*> NetView::Observed() const {
    std::vector<StreamedState*> out;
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
