/*
 * Switches footsteps, formation and squad targets when the player enters a bridge volume, each
 * part on its own, so a missing object is reported and the others still change.
 */
#include "monsters/shagi_derevo.h"

#include "monsters/shagi.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene.h"
#include "squad/ai_main.h"
#include "squad/ai_pos.h"

namespace drav {

void Shagi_derevo::OnTriggerEnter(Collider& other) {
    if (other.gameObject().name != "Player") return;
    // The volume's own flag is inverted: false here gives entering true, which is then written to
    // the flag of the same name on the player's shagi.
    bool entering = !derevo;
    GameObject* playerObj = Player.get();
    if (auto* steps = playerObj ? playerObj->GetComponent<shagi>() : nullptr)
        steps->derevo = entering;
    else
        ReportNullRef("shagi");
    GameObject* anchor = gameObject().scene().Find("AIP");
    if (auto* formation = anchor ? anchor->GetComponent<AIPos>() : nullptr)
        formation->SetEnabled(!entering);
    else
        ReportNullRef("AIPos");
    // On the bridge the mates wait at its far end; off it they follow the player again.
    const Ref<GameObject>& follow = entering ? TargetAIFriends : Player;
    for (const Ref<GameObject>* mate : {&John, &Mike, &Doni}) {
        GameObject* obj = mate->get();
        if (auto* ai = obj ? obj->GetComponent<AIMain>() : nullptr)
            ai->player = follow;
        else
            ReportNullRef("AIMain");
    }
}

}  // namespace drav
