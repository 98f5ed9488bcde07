#include "monsters/squad_link.h"

#include "platform/log/log.h"
#include "platform/scene/scene.h"

// The squad mates' components: `AIMain` on each mate, `AIPos` on the anchor "AIP".
#if __has_include("monsters/ai_main.h") && __has_include("monsters/ai_pos.h")
#include "monsters/ai_main.h"
#include "monsters/ai_pos.h"
#define DRAV_SQUAD_BUILT 1
#else
#define DRAV_SQUAD_BUILT 0
#endif

namespace drav {

#if DRAV_SQUAD_BUILT

float* SquadMateHealth(GameObject& mate) {
    AIMain* ai = mate.GetComponentInParent<AIMain>();
    return ai ? &ai->My_HP : nullptr;
}

void SquadMateFollow(const Ref<GameObject>& mate, const Ref<GameObject>& node) {
    GameObject* obj = mate.get();
    AIMain* ai = obj ? obj->GetComponent<AIMain>() : nullptr;
    if (!ai) {
        ReportNullRef("AIMain");
        return;
    }
    ai->player = node;
}

void SetSquadFormationEnabled(Scene& scene, bool on) {
    GameObject* anchor = scene.Find("AIP");
    AIPos* pos = anchor ? anchor->GetComponent<AIPos>() : nullptr;
    if (!pos) {
        ReportNullRef("AIPos");
        return;
    }
    pos->SetEnabled(on);
}

#else

// Without the squad a mate has no health to lower and no follow node to change.
float* SquadMateHealth(GameObject&) { return nullptr; }

void SquadMateFollow(const Ref<GameObject>&, const Ref<GameObject>&) {
    Log::WarnOnce("squad-follow", "bridge: the squad mates are not in this build");
}

void SetSquadFormationEnabled(Scene&, bool) {
    Log::WarnOnce("squad-formation", "bridge: the squad's formation anchor is not in this build");
}

#endif

}  // namespace drav
