#pragma once

#include "combat/monster_behaviour.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

/// The shooting-range dummy's behaviour: it stands still, flinches with the pain state of
/// the zone that was hit and keeps a tally of the hits per zone.
class TargetDummyBehaviour : public MonsterBehaviour {
  public:
    Ref<GameObject> model;  ///< Carries the animation player of the flinches.
    int headHits = 0;       ///< Head hits so far.
    int legHits = 0;        ///< Leg hits so far.
    int rightArmHits = 0;   ///< Right-arm hits so far.
    int leftArmHits = 0;    ///< Left-arm hits so far.

    /// Flinches "N_pain_04".
    void ShotHead() override;
    /// Flinches "N_pain_03".
    void ShotNoga() override;
    /// Flinches "N_pain_01".
    void ShotRuka2() override;
    /// Flinches "N_pain_02".
    void ShotRuka1() override;

  private:
    void Flinch(const char* state);
};

}  // namespace drav
