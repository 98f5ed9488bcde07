/*
 * Runs the AddAmmo pickup rule for the two players of an online room. Start pairs each player with
 * the hub object held by its MoveController, and Update offers the box to each complete pair by
 * distance. The pairs are looked up once, in Start, so later frames work only from those
 * references.
 */
#include "combat/add_ammo_online.h"

#include "combat/add_ammo.h"
#include "platform/net/network_service.h"
#include "platform/scene/scene.h"
#include "player/move_controller.h"

namespace drav {
namespace {

constexpr float kLifetime = 30;  // seconds an expiring pickup stays

GameObject* HubObjectOf(GameObject* player) {
    auto* move = player ? player->GetComponent<MoveController>() : nullptr;
    return move ? move->UIControl.get() : nullptr;
}

}  // namespace

void AddAmmoOnline::Start() {
    netView = gameObject().GetComponent<NetView>();
    Scene& scene = gameObject().scene();
    std::vector<GameObject*> players = scene.FindGameObjectsWithTag("Player");
    // Outside a room a peer counts as master and keeps the found order; the other peer swaps it,
    // so from [A, B] it gets Player = B.
    const bool master = !Network::client().InRoom() || Network::client().IsMasterClient();
    GameObject* p0 = !players.empty() ? players[0] : nullptr;
    GameObject* p1 = players.size() > 1 ? players[1] : nullptr;
    Player = master ? p0 : p1;
    Player2 = master ? p1 : p0;
    UIControl = HubObjectOf(Player.get());
    UIControl2 = HubObjectOf(Player2.get());
    if (!NoDestroy) scene.Destroy(gameObject(), kLifetime);
}

void AddAmmoOnline::Update() {
    const Vector3 here = transform().position();
    const std::pair<Ref<GameObject>*, Ref<GameObject>*> pairs[] = {{&Player, &UIControl},
                                                                   {&Player2, &UIControl2}};
    for (auto [player, ui] : pairs) {
        GameObject* p = player->get();
        GameObject* hub = ui->get();
        if (!p || !hub) continue;  // one player alone in the room
        AddAmmo::OfferTo(*hub, type_ammo, gameObject(),
                         Vector3::Distance(p->transform().position(), here));
        // Once an offer has left the box inactive, stopping here keeps it from being offered to
        // the second player too.
        if (!gameObject().activeInHierarchy()) return;
    }
}

void AddAmmoOnline::SerializeState(net::StateStream& stream) { stream.Serialize(NoDestroy); }

}  // namespace drav
