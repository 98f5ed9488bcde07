#pragma once

#include "monsters/monster_steps.h"
#include "platform/audio/audio_clip.h"
#include "platform/net/net_view.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace drav {

class AudioSource;
class NavMeshAgent;
class LevelHub;

/// The online monster on a networked monster's root. The master client creates it and
/// announces its start values; from then on every peer runs its own copy each frame, and
/// whatever the copies must agree on — the target, the walk, the strike or grab roll, the
/// removal — is decided by the copy that reaches it and sent to every peer. Its targets are
/// the players, chosen by name.
class MonsterOnline : public MonsterSteps<MonsterOnline>, public StreamedState {
  public:
    Ref<NetView> netView;              ///< The object's networked identity.
    Ref<NavMeshAgent> agent;           ///< The monster's navigation agent.
    Ref<GameObject> GLAZA;             ///< Eye point: origin and direction of the vision ray.
    Ref<GameObject> player;            ///< The target player's position node.
    Ref<GameObject> MonsterM;          ///< The model carrying the animation player.
    Ref<GameObject> Player_P;          ///< The target player object; its movement leads to its hub.
    Ref<GameObject> Attack_now;        ///< Carries this monster's MonsterAttackOnline.
    RaycastHit hit;                    ///< The last vision ray's hit.
    std::vector<AudioClipPtr> Sounds;  ///< Growls; the first six are drawn from.
    Ref<AudioSource> SourceAudio;      ///< Plays the growls.
    bool kill = false;                 ///< Carried by the state stream.
    bool stoped = false;               ///< In striking range.
    bool Shot = false;                 ///< In pain after a hit.
    float shot_time = 0;               ///< Seconds spent in the current pain.
    float timer_sound = 0;             ///< Seconds since the last growl.
    float random_timer_sound = 15;     ///< Delay until the next growl, seconds.
    float shot_time_now = 4;           ///< Pain duration set by the last hit, seconds.
    float startupdate = 0;             ///< 1 once the start values arrived.
    bool anim_walk = false;            ///< A walk has been chosen for the current chase.
    bool anim_attack = false;          ///< The current approach has struck (or grabbed).
    bool AIFriends = false;            ///< Present; no squad mates online.
    int speed_monster = 3;             ///< Chase speed, 3 or 10 m/s.

    /// Creation: the strike component is this object's own.
    void Awake() override;
    /// A copy of another peer's monster is moved by its owner's position stream, not by
    /// its own agent, which still plans the way.
    void Start() override;
    /// Leash, vision, growl, destination, pain, then strike or chase, once started.
    void Update() override;

    /// The master client's announcement of the start values (sends "startMonster").
    void nowstartm(int random, float size, float health, std::string NameMonster);

    /// Receiver of "startMonster": name, health, size, first walk and target.
    void startMonster(int random, float size, float health, std::string NameMonster);
    /// Receiver of "updateanim": below 50 the slow walk, otherwise the fast one.
    void updateanim(int random_anim);
    /// Receiver of "selectPlayer": the named player becomes the target.
    void selectPlayer(std::string NamePlayer);
    /// Receiver of "AttackMOnline": the strike or the grab by the roll.
    void AttackMOnline(int rand);
    /// Receiver of "DestroyMonster": this peer's copy leaves the scene.
    void DestroyMonster();
    /// Receiver of "Attack_now_online": the blow lands on this peer's target.
    void Attack_now_online(float rand_attack);

    /// The stream: `kill`.
    void SerializeState(net::StateStream& stream) override;

    /// The hub of the target player, or null.
    LevelHub* TargetHub() const;

  private:
    friend class MonsterSteps<MonsterOnline>;
    void PlayState(std::string_view state);
    void Walk(int roll);
    void SetAgentSpeed(float speed);
    void SetNowAttack(bool on);
    void Send(const std::string& method);
    template <class... A>
    void Send(const std::string& method, const A&... args) {
        if (NetView* view = netView.get()) view->RPC(method, args...);
    }
    bool destroySent_ = false;
    float toldAgo_ = kNeverTold;  // seconds since this copy last named the player it sees
    static constexpr float kNeverTold = 1e9f;
};

}  // namespace drav
