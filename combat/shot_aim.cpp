#include "combat/shot_aim.h"

#include "combat/heath_controller.h"
#include "combat/monster_behaviour.h"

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
    if (status == 0) return;
    if (GameObject* piece = PartModel.get())
        piece->SetActive(false);
    else
        ReportNullRef("ShotAim.PartModel");
}

void ShotAim::ShotHead(int status) {
    Sever(status);
    if (MonsterBehaviour* b = Behaviour()) b->ShotHead();
}

void ShotAim::ShotNog() {
    if (MonsterBehaviour* b = Behaviour()) b->ShotNoga();
}

void ShotAim::ShotRuka2(int status) {
    Sever(status);
    if (MonsterBehaviour* b = Behaviour()) b->ShotRuka2();
}

void ShotAim::ShotRuka1(int status) {
    Sever(status);
    if (MonsterBehaviour* b = Behaviour()) b->ShotRuka1();
}

void ShotAim::Shot(float damage) {
    GameObject* root = Monster.get();
    HeathController* health = root ? root->GetComponent<HeathController>() : nullptr;
    if (!health) {
        ReportNullRef("HeathController");
        return;
    }
    health->ApplyDamage(damage);
}

}  // namespace drav
