#include "monsters/monster_online.h"

#include "combat/heath_controller.h"
#include "core/level_hub.h"
#include "monsters/monster_attack_online.h"
#include "platform/audio/audio_source.h"
#include "platform/kit/scene_kit.h"
#include "platform/log/log.h"
#include "platform/math/random_source.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/physics.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "player/move_controller_online.h"

#include <cstddef>

namespace drav {
namespace {

constexpr float kLeash = 750;       // metres from the target at which the monster leaves
constexpr float kSightRange = 100;  // a player farther than this is not taken up
constexpr float kStrikeRange = 5;   // metres: closer strikes, farther chases
constexpr int kGrabFrom = 75;       // strike rolls of 75..99 grab the player instead
constexpr float kGrabEnds = 5;      // the grab timer value at which the hub ends a grab
constexpr int kSlowWalk = 3, kFastWalk = 10;
constexpr float kRetellTarget = 1;  // seconds between two namings of the same seen player
// The players' rigs sit on layer 1, which shots and the other rays skip (a player's own
// capsule and hands must never stop them): the eye looks at every layer to see them.
constexpr int kSightLayers = Physics::AllLayers;

}  // namespace

void MonsterOnline::Awake() {
    Attack_now = gameObject();
    if (!netView) netView = gameObject().GetComponent<NetView>();
}

void MonsterOnline::Start() {
    NetView* view = netView.get();
    NavMeshAgent* a = agent.get();
    if (!view || !a || view->isMine()) return;
    a->updatePosition = false;
    a->updateRotation = false;
}

void MonsterOnline::nowstartm(int random, float size, float health, std::string NameMonster) {
    Send("startMonster", random, size, health, NameMonster);
}

void MonsterOnline::startMonster(int random, float size, float health, std::string NameMonster) {
    gameObject().name = std::move(NameMonster);
    if (auto* h = gameObject().GetComponent<HeathController>()) h->health = health;
    transform().SetLocalScale(Vector3::one() * size);
    anim_walk = true;
    Walk(random);
    SetAgentSpeed(static_cast<float>(speed_monster));
    // The master client's copy hunts the first player, the other peers' the second, until
    // a copy sees a player and names it to all.
    std::vector<GameObject*> players = gameObject().scene().FindGameObjectsWithTag("Player");
    NetView* view = netView.get();
    bool master = !view || view->isMine();
    std::size_t pick = master ? 0 : 1;
    GameObject* target = pick < players.size() ? players[pick] : nullptr;
    if (!target) ReportNullRef("Player");
    player = target;
    Player_P = target;
    startupdate = 1;
}

void MonsterOnline::Update() {
    if (startupdate != 1) return;
    float dt = Time::deltaTime();
    GameObject* target = player.get();
    if (!target) {
        ReportNullRef("MonsterOnline.player");
        return;
    }
    Vector3 here = transform().position();
    float d = Vector3::Distance(target->transform().position(), here);
    if (d >= kLeash) {
        Send("DestroyMonster");
        return;
    }

    if (GameObject* eye = GLAZA.get()) {
        const Transform& t = eye->transform();
        // The ray stops at sight range: what it could meet beyond is not taken up anyway.
        // A change of target goes to the others at once; while the ray rests on the same
        // player it is told again once a second, not every frame. Each peer's copy starts
        // on a target of its own, so the copies hunt one player only once a peer has
        // named it, and a peer whose naming crossed another's is set right by the next.
        toldAgo_ += dt;
        if (Physics::Raycast(t.position(), t.forward(), hit, kSightRange, kSightLayers) &&
            hit.tag() == "Player") {
            GameObject* seen = hit.gameObject();
            if (seen && (seen != Player_P.get() || toldAgo_ >= kRetellTarget)) {
                toldAgo_ = 0;
                Send("selectPlayer", seen->name);
            }
        }
    } else {
        ReportNullRef("MonsterOnline.GLAZA");
    }

    Growl(dt);

    if (!stoped && !Shot)
        if (NavMeshAgent* a = agent.get()) a->SetDestination(target->transform().position());

    // A pain that runs out in this frame lets the monster strike or chase in it already.
    PainClock(dt);
    if (Shot) return;

    if (d < kStrikeRange) {
        stoped = true;
        SetAgentSpeed(0);
        if (!anim_attack) {
            anim_attack = true;
            Send("AttackMOnline", Engine::Current().random().Range(0, 100));
        }
    } else if (d > kStrikeRange) {
        if (NavMeshAgent* a = agent.get()) a->SetDestination(target->transform().position());
        SetNowAttack(false);
        SetAgentSpeed(static_cast<float>(speed_monster));
        if (!anim_walk) {
            anim_walk = true;
            Send("updateanim", Engine::Current().random().Range(0, 100));
            anim_attack = false;
        }
        stoped = false;
    }
}

void MonsterOnline::updateanim(int random_anim) {
    Walk(random_anim);
    SetAgentSpeed(static_cast<float>(speed_monster));
}

void MonsterOnline::Walk(int roll) {
    if (roll < 50) {
        PlayState("N_walk_01");
        speed_monster = kSlowWalk;
    } else {
        PlayState("N_walk_02");
        speed_monster = kFastWalk;
    }
}

void MonsterOnline::selectPlayer(std::string NamePlayer) {
    for (GameObject* p : gameObject().scene().FindGameObjectsWithTag("Player"))
        if (p->name == NamePlayer) {
            player = p;
            Player_P = p;
            return;
        }
}

LevelHub* MonsterOnline::TargetHub() const {
    GameObject* target = Player_P.get();
    auto* move = target ? target->GetComponent<MoveController_Online>() : nullptr;
    GameObject* ui = move ? move->UIControl.get() : nullptr;
    return ui ? ui->GetComponent<LevelHub>() : nullptr;
}

void MonsterOnline::AttackMOnline(int rand) {
    LevelHub* hub = TargetHub();
    if (!hub) {
        ReportNullRef("drav::LevelHub");
        return;
    }
    if (hub->timer_dysplay_monster01 == 0 && rand >= kGrabFrom) {
        hub->Attention();
        Send("DestroyMonster");
        return;
    }
    PlayState("N_attack");
    anim_walk = false;
    SetNowAttack(true);
    if (hub->timer_dysplay_monster01 != 0) hub->timer_dysplay_monster01 = kGrabEnds;
}

void MonsterOnline::DestroyMonster() {
    if (destroySent_) return;
    destroySent_ = true;
    gameObject().scene().Destroy(gameObject());
}

void MonsterOnline::Attack_now_online(float rand_attack) {
    LevelHub* hub = TargetHub();
    if (!hub) {
        ReportNullRef("drav::LevelHub");
        return;
    }
    GameObject* target = Player_P.get();
    if (hub->heath > 0) {
        if (auto* move = target->GetComponent<MoveController_Online>()) move->addforce = true;
        hub->ready_ok = true;
        hub->PainSound();
        kit::PlayState(Player_P, hub->type_weapon == 0 || hub->type_weapon == 1 ? "Pistol_pain"
                                                                                : "Avtomat_pain");
    }
    hub->heath -= rand_attack;
    SetNowAttack(false);
    if (hub->heath < 0) hub->PlayerDeath();
}

void MonsterOnline::SerializeState(net::StateStream& stream) { stream.Serialize(kill); }

void MonsterOnline::PlayState(std::string_view state) { kit::PlayState(MonsterM, state); }

void MonsterOnline::SetAgentSpeed(float speed) {
    if (NavMeshAgent* a = agent.get()) a->speed = speed;
}

void MonsterOnline::SetNowAttack(bool on) {
    GameObject* striker = Attack_now.get();
    if (auto* attack = striker ? striker->GetComponent<MonsterAttackOnline>() : nullptr)
        attack->now_attack = on;
}

void MonsterOnline::Send(const std::string& method) {
    if (NetView* view = netView.get()) view->RPC(method);
}

}  // namespace drav
