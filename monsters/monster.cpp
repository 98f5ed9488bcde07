#include "monsters/monster.h"

#include "core/level_hub.h"
#include "monsters/monster_attack.h"
#include "platform/audio/audio_source.h"
#include "platform/kit/scene_kit.h"
#include "platform/log/log.h"
#include "platform/math/random_source.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/physics.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "player/move_controller.h"
#include "squad/ai_main.h"

#include <cstddef>

namespace drav {
namespace {

constexpr float kLeash = 750;       // metres from the target at which the monster leaves
constexpr float kSightRange = 150;  // a squad mate farther than this is not taken up
constexpr float kMateDrainPerSecond = 10;
constexpr int kGrabFrom = 75;   // strike rolls of 75..99 grab the player instead
constexpr float kGrabEnds = 5;  // the grab timer value at which the hub ends a grab
constexpr int kSlowWalk = 3, kFastWalk = 10;

// The health of the squad mate `mate`, or null when it is no squad mate.
float* MateHealth(GameObject& mate) {
    AIMain* ai = mate.GetComponentInParent<AIMain>();
    return ai ? &ai->My_HP : nullptr;
}

}  // namespace

void Monster::Start() {
    ChooseWalk();
    SetAgentSpeed(static_cast<float>(speed_monster));
    GameObject* found = gameObject().scene().Find("Player");
    if (!found) ReportNullRef("Player");
    player = found;
    Player_P = found;
    Attack_now = gameObject();
}

void Monster::Update() {
    float dt = Time::deltaTime();
    Vector3 here = transform().position();
    // A squad mate that left the scene is no target any more.
    if (AIFriends && !player) TargetPlayer();

    if (GameObject* target = player.get();
        target && Vector3::Distance(target->transform().position(), here) >= kLeash)
        gameObject().scene().Destroy(gameObject());  // at the frame's end; this frame goes on

    if (GameObject* eye = GLAZA.get()) {
        const Transform& t = eye->transform();
        // Nothing beyond sight range is taken up, so the ray stops there: over the open
        // terrain an endless ray is the dearest part of a monster's frame.
        if (Physics::Raycast(t.position(), t.forward(), hit, kSightRange) &&
            hit.tag() == "AIFriends") {
            // The mate itself, not the part of it the ray met. A mate that is down is
            // not taken up again: the monster turned from it to the player.
            Transform* seen = hit.transform();
            AIMain* mate = seen ? seen->gameObject().GetComponentInParent<AIMain>() : nullptr;
            if (seen && !(mate && mate->My_HP <= 0)) {
                player = mate ? &mate->gameObject() : &seen->gameObject();
                AIFriends = true;
            }
        }
    } else {
        ReportNullRef("Monster.GLAZA");
    }

    Growl(dt);

    GameObject* target = player.get();
    if (!target) {
        ReportNullRef("Monster.player");
        return;
    }
    if (!stoped && !Shot) SetDestination(*target);

    PainClock(dt);

    float d = Vector3::Distance(target->transform().position(), here);
    if (Shot) return;
    if (d < reach)
        Striking(*target);
    else if (d > reach)
        Chasing();
    // At exactly the striking range neither runs.
}

void Monster::Striking(GameObject& target) {
    stoped = true;
    SetAgentSpeed(0);
    if (AIFriends) {
        // Squad mates are struck every frame in range, through their health alone.
        if (!anim_attack) {
            anim_attack = true;
            PlayState("N_attack");
            anim_walk = false;
        }
        if (float* hp = MateHealth(target)) {
            *hp -= kMateDrainPerSecond * Time::deltaTime();
            if (*hp <= 0) TargetPlayer();
        }
        return;
    }
    if (anim_attack) return;  // one strike per approach
    StrikePlayer();
}

void Monster::StrikePlayer() {
    anim_attack = true;
    int r = Engine::Current().random().Range(0, 100);
    GameObject* playerObj = Player_P.get();
    MoveController* move = playerObj ? playerObj->GetComponent<MoveController>() : nullptr;
    LevelHub* hub = move ? kit::ComponentOf<LevelHub>(move->UIControl) : nullptr;
    if (!move) ReportNullRef("MoveController");

    bool grabOn = hub && hub->timer_dysplay_monster01 != 0;
    if (hub && grabs && !grabOn && r >= kGrabFrom) {
        // The hub plays the grab with a monster of its own; this one leaves.
        hub->Attention();
        gameObject().scene().Destroy(gameObject());
        return;
    }
    PlayState("N_attack");
    anim_walk = false;
    SetNowAttack(true);
    if (grabOn) hub->timer_dysplay_monster01 = kGrabEnds;  // this blow frees the player
}

void Monster::Chasing() {
    if (AIFriends) {
        GameObject* mate = player.get();
        float* hp = mate ? MateHealth(*mate) : nullptr;
        if (hp && *hp <= 0) TargetPlayer();
    }
    if (GameObject* target = player.get()) SetDestination(*target);
    SetNowAttack(false);
    SetAgentSpeed(static_cast<float>(speed_monster));
    if (!anim_walk) {
        anim_walk = true;
        ChooseWalk();  // the agent takes the new speed next frame
        anim_attack = false;
    }
    stoped = false;
}

void Monster::ChooseWalk() {
    if (Engine::Current().random().Range(0, 100) >= 50) {
        PlayState("N_walk_02");
        speed_monster = kFastWalk;
    } else {
        PlayState("N_walk_01");
        speed_monster = kSlowWalk;
    }
}

void Monster::TargetPlayer() {
    player = Player_P;
    AIFriends = false;
}

void Monster::PlayState(std::string_view state) { kit::PlayState(MonsterM, state); }

void Monster::SetAgentSpeed(float speed) {
    if (NavMeshAgent* a = agent.get())
        a->speed = speed;
    else
        ReportNullRef("Monster.agent");
}

void Monster::SetDestination(const GameObject& target) {
    if (NavMeshAgent* a = agent.get())
        a->SetDestination(target.transform().position());
    else
        ReportNullRef("Monster.agent");
}

void Monster::SetNowAttack(bool on) {
    // Called every frame of a chase: the component is looked up again only when the
    // striker changed or its component went.
    GameObject* striker = Attack_now.get();
    MonsterAttack* attack = striker == attackOwner_.get() ? attack_.get() : nullptr;
    if (attack && attack->destroyRequested()) attack = nullptr;
    if (!attack && striker) {
        attack = striker->GetComponent<MonsterAttack>();
        attack_ = attack;
        attackOwner_ = striker;
    }
    if (attack)
        attack->now_attack = on;
    else
        ReportNullRef("MonsterAttack");
}

}  // namespace drav
