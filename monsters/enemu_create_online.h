#pragma once

#include "platform/net/net_view.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/template_library.h"

#include <string>

namespace drav {

/// The online monster spawner. Every peer creates one; only the master client's spawns.
/// After a 3 s warm-up it finds the player and the wave numbers, settles for 15 s (then
/// loses its physics body and collider), and from then on, while the player stands in the
/// distance band, creates a networked monster after every drawn delay while the level's
/// live count is below the cap, announcing the monster's start values to every peer.
class EnemuCreateOnline : public Component, public StreamedState {
  public:
    TemplateRef MonsterOnline;        ///< The online monster template.
    Ref<GameObject> Player;           ///< The first player, found after the warm-up.
    Ref<GameObject> SettingsGame;     ///< "Settings": wave numbers and the live count.
    Ref<NetView> netView;             ///< Own networked identity.
    float create = 0;                 ///< Time toward the next attempt, counted in the band.
    float random = 0;                 ///< Current delay between attempts, seconds.
    int min_time = 0;                 ///< Lower bound of the delay draw, seconds.
    int max_time = 40;                ///< Upper bound (excluded) of the delay draw.
    int min_monster_hp = 0;           ///< Lower bound of the health draw.
    int max_monster_hp = 100;         ///< Upper bound (excluded) of the health draw.
    int limit_monsters = 5;           ///< Cap compared with the live count.
    Ref<GameObject> track;            ///< Not used.
    std::string NameMonster;          ///< Not used.
    bool Start_now = false;           ///< Armed; carried by the state stream.
    float timer_start = 0;            ///< Time since the warm-up while not armed.
    float distance_create_min = 400;  ///< Inner edge of the distance band, metres.
    float distance_create_max = 700;  ///< Outer edge of the distance band, metres.
    float timer = 0;                  ///< Warm-up clock; 11 once done.
    Ref<GameObject> MonserCreated;    ///< The monster created last.

    /// Finds "Settings" and its networked identity.
    void Awake() override;
    /// On the master client: warm-up, settling, band, attempt and next delay.
    void Update() override;
    /// The stream: `Start_now`.
    void SerializeState(net::StateStream& stream) override;

  private:
    void Spawn();
    bool settled_ = false;
};

}  // namespace drav
