#pragma once

#include "platform/net/net_view.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/template_library.h"

namespace drav {

/// A monster's health on its root. Damage lowers it; when it runs out the monster
/// becomes a falling corpse, its radar blip, behaviour and agent go, it plays "N_DIE",
/// may drop an ammunition box and a coin box, and is removed 15 s later.
class HeathController : public Component, public StreamedState {
  public:
    float health = 100;            ///< Hit points; spawners overwrite it.
    Ref<GameObject> MonsterModel;  ///< Carries the animation player that plays "N_DIE".
    Ref<GameObject> Cube_die;      ///< Not read.
    TemplateRef AmmoBox;           ///< Ammunition pickup dropped on death.
    TemplateRef CoinsBox;          ///< Coin pickup dropped on death.
    Ref<GameObject> Heliecopter;   ///< Not read.
    Ref<GameObject> RadarPoint;    ///< The monster's radar blip, removed on death.
    bool boss = false;             ///< Not read.
    bool firts = false;            ///< Not read.
    /// Set on the online monsters; their damage travels to every peer.
    bool Online = false;
    Ref<NetView> netView;  ///< The monster's networked object; not read otherwise.
    /// The level's "Settings" and "UI" objects as the spawner that made the monster hands
    /// them over, so that its death need not search the scene for them; a monster placed
    /// in the scene, or one whose links no longer fit, finds them by name.
    Ref<GameObject> levelSettings;
    Ref<GameObject> levelHub;

    /// Finds the monster's networked object.
    void Awake() override;
    /// Lowers `health`; the hit that takes it to 0 or below runs the death sequence.
    /// Online the damage goes to every peer instead ("ApplyDamageOnline").
    void ApplyDamage(float damage);
    /// Receiver of "ApplyDamageOnline": the damage on this peer's copy; the drops of its
    /// death are networked objects, made by the monster's owner alone.
    void ApplyDamageOnline(float damage);
    /// The stream: `Online`.
    void SerializeState(net::StateStream& stream) override;

    /// True once the death sequence has run: later hits on the corpse change nothing.
    bool dead() const { return dead_; }

  private:
    /// The death sequence: live count, falling body, radar blip, behaviour and agent,
    /// "N_DIE", the drop roll and the removal after 15 s.
    void Die();
    /// One drop of `box` at `offsetX` beside the root, named `prefix` + a random number.
    void Drop(const TemplateRef& box, float offsetX, const char* prefix);

    bool dead_ = false;
};

}  // namespace drav
