/*
 * Counts hits per zone and plays the matching pain state through one shared helper.
 */
#include "content/templates/target_dummy_behaviour.h"

#include "platform/anim/animation_player.h"

namespace drav {

// Without a model or its animation player this reports a null reference and plays nothing; the
// caller has raised its tally by then.
void TargetDummyBehaviour::Flinch(const char* state) {
    GameObject* body = model.get();
    if (auto* anim = body ? body->GetComponent<AnimationPlayer>() : nullptr)
        anim->Play(state);
    else
        ReportNullRef("AnimationPlayer");
}

void TargetDummyBehaviour::ShotHead() {
    ++headHits;
    Flinch("N_pain_04");
}

void TargetDummyBehaviour::ShotNoga() {
    ++legHits;
    Flinch("N_pain_03");
}

void TargetDummyBehaviour::ShotRuka2() {
    ++rightArmHits;
    Flinch("N_pain_01");
}

void TargetDummyBehaviour::ShotRuka1() {
    ++leftArmHits;
    Flinch("N_pain_02");
}

}  // namespace drav
