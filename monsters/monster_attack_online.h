#pragma once

#include "platform/math/vector3.h"
#include "platform/net/net_view.h"
#include "platform/scene/component.h"

namespace drav {

/// The online monster's blow: armed by its MonsterOnline in striking range, after a
/// wind-up of 0.7 s the copy that finished it sends the blow's damage to every peer. It
/// reaches the target player through its MonsterOnline.
class MonsterAttackOnline : public Component, public StreamedState {
  public:
    Ref<NetView> netView;     ///< The object's networked identity.
    bool attack = false;      ///< Not read.
    bool now_attack = false;  ///< A strike is under way.
    bool test = false;        ///< Carried by the state stream.
    float time_attack = 0;    ///< Wind-up so far, seconds.
    Vector3 last_p;           ///< Not read.

    void Awake() override;
    /// The wind-up; past 0.7 s the blow goes to every peer.
    void Update() override;
    /// The stream: `test`.
    void SerializeState(net::StateStream& stream) override;
};

}  // namespace drav
