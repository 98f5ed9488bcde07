#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/template_library.h"

namespace drav {

/// A monster spawner. It settles for 15 s (then loses its physics body and collider),
/// and from then on, while the player stands strictly between `distance_create_min` and
/// `distance_create_max` from it, tries to create a monster after every drawn delay. An
/// attempt succeeds only while the level's live count is below the cap; either way the
/// next delay is drawn. The wave numbers come from the level settings on "Settings".
class EnemuCreate : public Component {
  public:
    TemplateRef Monster;              ///< The monster template.
    Ref<GameObject> Player;           ///< The player.
    Ref<GameObject> SettingsGame;     ///< The "Settings" object: wave numbers and live count.
    float create = 0;                 ///< Time toward the next attempt, counted in the band.
    float random = 0;                 ///< Current delay between attempts, seconds.
    int min_time = 0;                 ///< Lower bound of the delay draw, seconds.
    int max_time = 40;                ///< Upper bound (excluded) of the delay draw.
    int min_monster_hp = 0;           ///< Lower bound of the health draw.
    int max_monster_hp = 100;         ///< Upper bound (excluded) of the health draw.
    int limit_monsters = 5;           ///< Cap compared with the live count.
    Ref<GameObject> track;            ///< The monster created last.
    bool Start_now = false;           ///< Armed.
    float timer_start = 0;            ///< Time since activation while not armed.
    float distance_create_min = 400;  ///< Inner edge of the distance band, metres.
    float distance_create_max = 700;  ///< Outer edge of the distance band, metres.

    /// First activation: copies the wave numbers of the level settings.
    void Start() override;
    /// Settling, then the distance band, the attempt and the next delay.
    void Update() override;

  private:
    /// Creates one monster at the spawner, scaled, named and with drawn health, and hands
    /// it the level's settings and hub objects for its death.
    void Spawn();

    Ref<GameObject> hub_;  ///< The hub object "UI", kept once found.
};

}  // namespace drav
