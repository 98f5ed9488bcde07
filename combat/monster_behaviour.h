#pragma once

#include "platform/scene/component.h"

namespace drav {

/// The behaviour on a monster's root that its hit zones report to: the pain reaction of
/// each zone. The monster's own behaviours derive from it, so that the hit zones and the
/// health need not know which behaviour a monster runs; a death removes it from the root.
class MonsterBehaviour : public Component {
  public:
    /// A hit on the head.
    virtual void ShotHead() = 0;
    /// A hit on a leg.
    virtual void ShotNoga() = 0;
    /// A hit on the right arm.
    virtual void ShotRuka2() = 0;
    /// A hit on the left arm.
    virtual void ShotRuka1() = 0;
};

}  // namespace drav
