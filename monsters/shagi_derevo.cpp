#include "monsters/shagi_derevo.h"

#include "monsters/shagi.h"
#include "monsters/squad_link.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene.h"

namespace drav {

void Shagi_derevo::OnTriggerEnter(Collider& other) {
    if (other.gameObject().name != "Player") return;
    bool entering = !derevo;
    GameObject* playerObj = Player.get();
    if (auto* steps = playerObj ? playerObj->GetComponent<shagi>() : nullptr)
        steps->derevo = entering;
    else
        ReportNullRef("shagi");
    SetSquadFormationEnabled(gameObject().scene(), !entering);
    const Ref<GameObject>& follow = entering ? TargetAIFriends : Player;
    for (const Ref<GameObject>* mate : {&John, &Mike, &Doni}) SquadMateFollow(*mate, follow);
}

}  // namespace drav
