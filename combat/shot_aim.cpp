/*
 * Routes hits on one body part to the monster's root, reactions to its MonsterBehaviour and damage
 * to its HeathController. Offline both are direct calls. Online a reaction goes out as an RPC
 * whose receiver calls the behaviour, while damage takes two steps: DamageOnline reaches the
 * peers, and the shooter's one calls ApplyDamage, which sends its own RPC when the monster is
 * Online.
 */
#include "combat/shot_aim.h"

#include "combat/heath_controller.h"
#include "combat/monster_behaviour.h"
#include "platform/kit/scene_kit.h"
#include "platform/net/net_view.h"
#include "platform/net/network_service.h"
#include "platform/scene/engine.h"

namespace drav {

MonsterBehaviour* ShotAim::Behaviour() const {
    GameObject* root = Monster.get();
    if (!root) {
        ReportNullRef("ShotAim.Monster");
        return nullptr;
    }
    // A dead monster has no behaviour any more: its corpse takes hits without reacting.
    return root->GetComponent<MonsterBehaviour>();
}

void ShotAim::Sever(int status) {
    // Any nonzero status hides the piece, and the callers do this before the reaction is sent or
    // called.
    if (status == 0) return;
    if (GameObject* piece = PartModel.get())
        piece->SetActive(false);
    else
        ReportNullRef("ShotAim.PartModel");
}

// True means the RPC's receivers run the reaction, so the caller must stop; false, for an offline
// part or a root without a NetView, leaves the reaction to a direct call.
bool ShotAim::SendOnline(const char* method) {
    if (!online) return false;
    GameObject* root = Monster.get();
    NetView* view = root ? root->GetComponent<NetView>() : nullptr;
    if (!view) return false;
    view->RPC(method);
    return true;
}

void ShotAim::ShotHead(int status) {
    Sever(status);
    if (SendOnline("ShotHeadOnline")) return;
    if (MonsterBehaviour* b = Behaviour()) b->ShotHead();
}

void ShotAim::ShotNog() {
    if (SendOnline("ShotNogOnline")) return;
    if (MonsterBehaviour* b = Behaviour()) b->ShotNoga();
}

void ShotAim::ShotRuka2(int status) {
    Sever(status);
    if (SendOnline("ShotRuka2Online")) return;
    if (MonsterBehaviour* b = Behaviour()) b->ShotRuka2();
}

void ShotAim::ShotRuka1(int status) {
    Sever(status);
    if (SendOnline("ShotRuka1Online")) return;
    if (MonsterBehaviour* b = Behaviour()) b->ShotRuka1();
}

void ShotAim::ShotHeadOnline() {
    if (MonsterBehaviour* b = Behaviour()) b->ShotHead();
}
void ShotAim::ShotNogOnline() {
    if (MonsterBehaviour* b = Behaviour()) b->ShotNoga();
}
void ShotAim::ShotRuka2Online() {
    if (MonsterBehaviour* b = Behaviour()) b->ShotRuka2();
}
void ShotAim::ShotRuka1Online() {
    if (MonsterBehaviour* b = Behaviour()) b->ShotRuka1();
}

void ShotAim::DamageOnline(float damage2) {
    // Every peer receives the shooter's call; only the shooter's peer passes it on, so
    // the monster's health on each peer loses the damage once.
    NetworkService* service = Engine::Current().FindService<NetworkService>();
    // With no service or outside a room there is no sender to compare, so the damage goes straight
    // through.
    if (service && service->client().InRoom() &&
        service->currentSender() != service->client().LocalActor())
        return;
    GameObject* root = Monster.get();
    if (auto* health = root ? root->GetComponent<HeathController>() : nullptr)
        health->ApplyDamage(damage2);
}

void ShotAim::SerializeState(net::StateStream& stream) { stream.Serialize(online); }

void ShotAim::Shot(float damage) {
    // Without a NetView on the root, an online part falls back to the direct call below.
    if (online) {
        GameObject* root = Monster.get();
        if (NetView* view = root ? root->GetComponent<NetView>() : nullptr) {
            view->RPC("DamageOnline", damage);
            return;
        }
    }
    if (HeathController* health = kit::ComponentOf<HeathController>(Monster))
        health->ApplyDamage(damage);
}

}  // namespace drav
