#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace drav {

class Collider;
class LevelHub;

/// One of the four generators the player restores ("gerador2/Generate_N/0N"), on an object
/// with its own trigger collider and an audio source (the hum of a restored generator).
/// Walking in offers the repair on the take button; while the hub's take action has set
/// `ready`, the repair runs at 3 % per second with the player facing `Generator`. The
/// level hub clears `complite` and `status` when its generator countdown runs out.
class generate : public Component {
  public:
    float status = 0;           ///< Repair progress in percent, 0 to 100 and beyond.
    int generate_n = 0;         ///< The hub's take code that starts this repair (2, 4, 5, 6).
    int generate_out = 0;       ///< The hub's take code that ends it (3, 7, 8, 9).
    bool ready = false;         ///< The repair runs; set and cleared by the hub's take action.
    bool complite = false;      ///< The generator is restored.
    Ref<GameObject> UIControl;  ///< "UI", the level hub, found by name when created.
    Ref<GameObject> Player;     ///< The player.
    Ref<GameObject> Generator;  ///< The point the player faces while repairing.

    /// Finds the hub "UI" unless the scene wired it.
    void Start() override;
    /// The running repair: progress, the player facing the generator, completion.
    void Update() override;
    /// The player walks in: the repair is offered on the take button.
    void OnTriggerEnter(Collider& other) override;
    /// The player walks out: a running repair stops, keeping its progress.
    void OnTriggerExit(Collider& other) override;

  private:
    /// Writes the rounded progress and "%" to the hub's repair line.
    void ShowStatus(LevelHub& hub) const;
};

}  // namespace drav
