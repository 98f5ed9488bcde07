#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

#include <string_view>
#include <vector>

namespace drav {

class AudioSource;
class NavMeshAgent;
class Scrollbar;
class Weapon;

/// A computer-controlled squad mate ("Chris", "Fred", "Sam"): follows a formation point,
/// scans for monsters with its vision ray, shoots, strikes and reloads, falls when its
/// health runs out and gets up after 20 s or when the player revives it. Monsters find it
/// by the tag "AIFriends" on its colliders and hurt it by lowering `My_HP`.
class AIMain : public Component {
  public:
    Ref<NavMeshAgent> agent;  ///< The mate's navigation agent.
    Ref<GameObject> GLAZA;    ///< Eye point: origin of the vision ray.
    Ref<GameObject>
        player;      ///< The node followed: a formation point, the player or a bridge target.
    RaycastHit hit;  ///< Result of the last vision ray.
    bool anim_walk = false;            ///< Walking, not standing at its node.
    bool anim_ready = false;           ///< The weapon-raised state has been played for this fight.
    bool anim_fire = false;            ///< A shot or strike animation runs.
    bool anim_reload = false;          ///< A reload runs.
    bool anim_run_nogi = true;         ///< A walk-pace state may be started.
    bool anim_run_beg = true;          ///< A run-pace state may be started.
    bool enemy_see = false;            ///< A monster is engaged.
    bool pistolet = false;             ///< Carries a pistol (else a rifle): picks the state family.
    float n1 = 0;                      ///< Vision direction in the eye point's space, x.
    float n2 = 0;                      ///< Vision direction, y.
    float n3 = 1;                      ///< Vision direction, z.
    float time_animation = 0;          ///< Timer shared by the fire and reload animations.
    float speed_fire = 0.5f;           ///< Length of one shot animation, seconds.
    Ref<GameObject> weapon;            ///< The mate's gun, carrying its Weapon.
    Ref<GameObject> berreta_top;       ///< Pistol slide with the clips "fire" and "reload".
    Ref<GameObject> DIE;               ///< Shown while the mate is down: the revive point.
    Ref<GameObject> Dialog;            ///< The mate's speech bubble.
    std::vector<AudioClipPtr> Sounds;  ///< Shot sounds; index 1 is the reload sound.
    Ref<AudioSource> SoundEffects;     ///< Plays `Sounds`.
    Ref<GameObject> Search_box;  ///< Scanning pivot whose clip runs while no monster is engaged.
    Ref<GameObject> Monster_selected;  ///< Root of the engaged monster; null when none.
    Ref<GameObject> AIPos_0;           ///< Formation point.
    Ref<GameObject> AIPos_1;           ///< Formation point.
    Ref<GameObject> AIPos_2;           ///< Formation point.
    Ref<GameObject> AIPos_3;           ///< Formation point.
    Ref<GameObject> AIPos_4;           ///< Formation point.
    Ref<GameObject> AIPos_5;           ///< Formation point.
    Ref<GameObject> DIE_BOX;           ///< Made inactive when the mate gets up.
    float My_HP = 120;                 ///< Health; full is 200.
    float update_pos = 20;             ///< Seconds since the last formation-point choice.
    int use_sound_fire = 0;            ///< Index of the shot sound in `Sounds`.
    float speed_walk = 4;              ///< Current travel speed, m/s.
    float heat_monster = 0;            ///< The engaged monster's health, read each frame.
    float timer_reset = 0;             ///< Engagement time left, seconds.
    float distance_monster = 0;        ///< Distance to the engaged monster, metres.
    float regeneration = 0;            ///< Seconds spent down.
    bool die_now = false;              ///< The mate is down.
    Ref<Scrollbar> Pulse_bar;          ///< Health gauge.
    float fight_time = 0;              ///< Seconds since the last close strike.
    Ref<GameObject> UI;                ///< The "UI" hub object; found by name when not set.

    /// First activation: walk pace, the idle state of the carried weapon, and a formation
    /// choice on the first frame.
    void Start() override;
    /// Per-frame step: gauge, health, formation choice, fight or follow, animation timers.
    void Update() override;

    /// Gets a downed mate up with 80 health (after 20 s down, or revived by the player).
    void WakeUP();
    /// One shot, unless a reload or shot animation runs; an empty magazine asks for a reload.
    void FIRE();
    /// One close-range strike, as a shot without the sound and the slide; reloads when empty.
    void Fight();
    /// Refills the magazine from the reserve, unless a reload runs or the reserve is empty.
    void RELOAD();

  private:
    /// Ends an engagement: walk pace, scanning again, the monster forgotten.
    void Disengage();
    /// Step 1: the health gauge and, while the squad panel shows, this mate's heartbeat.
    void ShowPulse();
    /// Step 4: every 15 s a formation point drawn at random becomes the followed node.
    void ChooseFormationPoint(float dt);
    /// Step 5 while a monster is engaged; false when the frame ends there.
    bool Engage(float dt, float d);
    /// Step 6 while none is: the vision ray, then standing or walking to the node; false
    /// when the frame ends there.
    bool Follow(float d);
    /// Step 7: the fire and reload animation timers.
    void RunAnimationTimers(float dt);

    /// The shot or strike shared by FIRE and Fight.
    void Attack(bool fight);
    /// Plays `state` on the mate's animation player.
    void Play(std::string_view state);
    /// Plays the pistol or the rifle form of a state: "Pistol_" or "Avtomat_" + `suffix`.
    void PlayFamily(std::string_view suffix);
    /// Plays `Sounds[index]` once on `SoundEffects`.
    void PlaySound(int index);
    void SetAgentSpeed(float speed);
    void SetDestinationToNode();
    /// Starts or stops the scanning pivot's clip player.
    void Scan(bool on);
    Weapon* Gun() const;
};

}  // namespace drav
