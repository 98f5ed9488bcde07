#pragma once

#include "monsters/monster_steps.h"
#include "platform/audio/audio_clip.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

#include <string_view>
#include <vector>

namespace drav {

class AudioSource;
class MonsterAttack;
class NavMeshAgent;

/// The offline monster on a monster's root: it hunts the player, or a squad mate its eye
/// has seen, strikes once per approach when it comes within `reach` (5 m; or grabs the
/// player instead), halts in pain when a hit zone reports a hit, growls now and then, and leaves
/// the scene when it strays 750 m or more from its target. Its states are its flags:
/// chasing, striking (`stoped`), pain (`Shot`); death removes the component.
class Monster : public MonsterSteps<Monster> {
  public:
    Ref<NavMeshAgent> agent;     ///< The monster's navigation agent.
    Ref<GameObject> GLAZA;       ///< Eye point: origin and direction of the vision ray.
    Ref<GameObject> player;      ///< The current target; the "Player" object at creation.
    Ref<GameObject> MonsterM;    ///< The model carrying the animation player.
    Ref<GameObject> Player_P;    ///< The "Player" object; its MoveController leads to the hub.
    Ref<GameObject> Attack_now;  ///< Carries this monster's MonsterAttack (its own object).
    RaycastHit hit;              ///< The last vision ray's hit.
    std::vector<AudioClipPtr> Sounds;  ///< Growls; the first six are drawn from.
    Ref<AudioSource> SourceAudio;      ///< Plays the growls.
    bool stoped = false;               ///< In striking range: the destination is not refreshed.
    bool Shot = false;                 ///< In pain after a hit.
    float shot_time = 0;               ///< Seconds spent in the current pain.
    float timer_sound = 0;             ///< Seconds since the last growl.
    float random_timer_sound = 15;     ///< Delay until the next growl, seconds.
    float shot_time_now = 4;           ///< Pain duration set by the last hit, seconds.
    bool anim_walk = false;            ///< A walk has been chosen for the current chase.
    bool anim_attack = false;          ///< The current approach has struck (or grabbed).
    bool AIFriends = false;            ///< The target is a squad mate, not the player.
    int speed_monster = 3;             ///< Chase speed, 3 or 10 m/s.
    /// Striking range, metres: closer strikes, farther chases (larger for the boss).
    float reach = 5;
    /// An approach may grab the player instead of striking (the boss only strikes).
    bool grabs = true;

    /// Creation: draws the first walk and its speed, finds the player.
    void Start() override;
    /// Leash, vision, growl, destination, pain, then strike or chase by the distance.
    void Update() override;

  private:
    friend class MonsterSteps<Monster>;
    /// Plays a state on the model's animation player.
    void PlayState(std::string_view state);
    /// Draws a walk: 50 and above "N_walk_02" at 10 m/s, below "N_walk_01" at 3 m/s.
    void ChooseWalk();
    void SetAgentSpeed(float speed);
    void SetDestination(const GameObject& target);
    /// Back to the player as the target.
    void TargetPlayer();
    /// Lowers `now_attack` or raises it on the MonsterAttack of `Attack_now`.
    void SetNowAttack(bool on);
    /// Within 5 m: halt, then strike the squad mate every frame or the player once.
    void Striking(GameObject& target);
    /// Beyond 5 m: follow the target at the chase speed.
    void Chasing();
    /// One strike (or the grab) at the player on the first frame of an approach.
    void StrikePlayer();

    Ref<GameObject> attackOwner_;  // the striker whose MonsterAttack is `attack_`
    Ref<MonsterAttack> attack_;
};

}  // namespace drav
