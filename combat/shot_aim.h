#pragma once

#include "platform/net/net_view.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

class MonsterBehaviour;

/// The hit-zone receiver on a shootable body part of a monster: a weapon's ray calls it
/// with the zone's reaction and with the damage, and it passes the reaction to the
/// monster's behaviour and the damage to the monster's health, both on the root. On an
/// online monster it streams its `online` flag from the monster's owner, so every peer's
/// copy of the part forwards its hits to all peers alike.
class ShotAim : public Component, public StreamedState {
  public:
    Ref<GameObject> Monster;       ///< The monster's root (behaviour and health).
    Ref<GameObject> MonsterModel;  ///< Not read.
    Ref<GameObject> PartModel;     ///< The visible piece of this part, hidden when it is severed.
    Ref<NetView> netView;          ///< Not read.
    /// Set on the online monsters' parts; their reactions and damage travel to every peer.
    bool online = false;

    /// A head hit; `status` 1 means the head came off and its piece is hidden.
    void ShotHead(int status);
    /// A leg hit (nothing is hidden).
    void ShotNog();
    /// A right-arm hit; `status` 1 means the arm came off.
    void ShotRuka2(int status);
    /// A left-arm hit; `status` 1 means the arm came off.
    void ShotRuka1(int status);
    /// Damage to the monster's health.
    void Shot(float damage);

    /// Receivers of the online hits: the reactions of the root's behaviour.
    void ShotHeadOnline();
    void ShotNogOnline();
    void ShotRuka2Online();
    void ShotRuka1Online();
    /// Receiver of "DamageOnline": the shooter's peer hands the damage to the monster's
    /// health, which applies it on every peer once.
    void DamageOnline(float damage2);

    /// The stream: `online` from the monster's owner; the other peers take it.
    void SerializeState(net::StateStream& stream) override;

  private:
    /// Hides the severed piece when `status` says the part came off.
    void Sever(int status);
    /// The behaviour on the root; null once the monster is dead (its behaviour removed).
    MonsterBehaviour* Behaviour() const;
    /// Sends `method` through the monster's networked object; false offline or without one.
    bool SendOnline(const char* method);
};

}  // namespace drav
