/*
 * Steps a squad mate once per frame through falling and recovering, following a node and fighting.
 * Update() settles health and the followed node first; then, at 1 health or more, it hands the
 * frame to Engage() while enemy_see is set and the node is within kLeash, otherwise to Follow(),
 * whose vision ray sets up the fight for the next frame. Either may return false, which skips the
 * animation timers for that frame. The anim_ flags are latches that let a state or a shot start
 * once although the code asks for it every frame; Disengage() re-arms those for movement.
 */
#include "squad/ai_main.h"

#include "combat/heath_controller.h"
#include "combat/shot_aim.h"
#include "combat/weapon.h"
#include "core/level_hub.h"
#include "platform/anim/animation_player.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/kit/scene_kit.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/math/random_source.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "platform/ui/scrollbar.h"

#include <cmath>
#include <string>

namespace drav {
namespace {

constexpr float kFullHealth = 200;  // regeneration runs up to here (and one step past)
constexpr float kRegenPerSecond = 3;
constexpr float kDownTime = 20;  // a downed mate gets up by itself after this
constexpr float kWakeHealth = 80;
constexpr float kWakeSpeed = 5;
constexpr float kFormationPeriod = 15;  // seconds between formation-point choices
constexpr float kFirstChoice = 20;      // past the period: a choice on the next frame
constexpr float kLeash = 30;            // farther than this from its node a mate stops fighting
constexpr float kAtNode = 5;            // closer than this to its node a mate stands
constexpr float kRunSpeed = 12;
constexpr float kPistolWalk = 3.5f;
constexpr float kRifleWalk = 4;
constexpr float kStand = 0.01f;     // an agent speed that holds the mate in place
constexpr float kShootBeyond = 10;  // monsters farther than this are shot
constexpr float kFallBackFrom = 3;  // monsters from here up to kFallBackTo: fall back or shoot
constexpr float kFallBackTo = 5;
constexpr float kStrikeInterval = 1;
constexpr float kVisionRange = 100;
constexpr float kEngageTime = 15;
constexpr float kFacingOffset = 12;  // degrees added to the yaw toward the monster
constexpr float kReloadTime = 1.2f;
constexpr int kReloadSound = 1;

}  // namespace

void AIMain::Start() {
    if (!UI) UI = GameObject::Find("UI");
    SetAgentSpeed(speed_walk);
    PlayFamily("wait");
    update_pos = kFirstChoice;
}

void AIMain::Update() {
    float dt = Time::deltaTime();
    ShowPulse();

    if (My_HP <= 0) {
        // die_now makes the fall run once; after that this branch counts regeneration until
        // WakeUP() clears both.
        if (!die_now) {
            die_now = true;
            SetAgentSpeed(0);
            Play("DIE_2");
            kit::ShowIfAny(DIE, true);
            if (auto* body = gameObject().GetComponent<CharacterController>())
                body->SetEnabled(false);
            Scan(false);
            kit::ShowIfAny(Dialog, false);
        }
        regeneration += dt;
        if (regeneration > kDownTime) WakeUP();
    } else if (My_HP >= 1 && My_HP <= kFullHealth) {
        My_HP += kRegenPerSecond * dt;
    }

    // Without a node to follow the mate counts as standing at it.
    GameObject* node = player.get();
    float d = node ? Vector3::Distance(node->transform().position(), transform().position()) : 0;

    ChooseFormationPoint(dt);

    if (enemy_see && d < kLeash && My_HP >= 1) {
        if (!Engage(dt, d)) return;
    } else if (My_HP >= 1) {
        if (!Follow(d)) return;
    }
    // Also reached by a downed mate, so a shot or reload flag left over from before the fall still
    // clears.
    RunAnimationTimers(dt);
}

void AIMain::ShowPulse() {
    // Maps 200 health to 1, which puts the heartbeat changes at 160 and 60: 120 health gives 0.6
    // and Pulse_Attention, 60 gives 0.3 and Pulse_Danger.
    float v = My_HP * 0.5f / 100;
    if (Scrollbar* bar = Pulse_bar.get()) bar->size = v;
    GameObject* hubObject = UI.get();
    LevelHub* hub = hubObject ? hubObject->GetComponent<LevelHub>() : nullptr;
    if (!hub || hub->switchR != 1) return;
    const std::string& name = gameObject().name;
    Ref<GameObject> indicator = name == "Chris"  ? hub->J_pulse
                                : name == "Fred" ? hub->M_pulse
                                : name == "Sam"  ? hub->D_pulse
                                                 : Ref<GameObject>();
    GameObject* shown = indicator.get();
    auto* beat = shown ? shown->GetComponent<AnimationPlayer>() : nullptr;
    if (!beat) return;
    beat->Play(v > 0.8f ? "pulse" : v > 0.3f ? "Pulse_Attention" : "Pulse_Danger");
}

void AIMain::ChooseFormationPoint(float dt) {
    update_pos += dt;
    if (update_pos <= kFormationPeriod) return;
    // A draw of 45 makes AIPos_2 the followed node, replacing whatever player held, even a node
    // set from outside. The period restarts also when the draw keeps the node.
    int r = Engine::Current().random().Range(0, 120);
    if (r >= 1 && r <= 20)
        player = AIPos_4;
    else if (r >= 21 && r <= 40)
        player = AIPos_3;
    else if (r >= 41 && r <= 60)
        player = AIPos_2;
    else if (r >= 61 && r <= 80)
        player = AIPos_1;
    else if (r >= 81 && r <= 99)
        player = AIPos_0;
    else if (r >= 101)
        player = AIPos_5;
    // 0 and 100 keep the node followed now.
    update_pos = 0;
}

bool AIMain::Engage(float dt, float d) {
    // Follow() grants 15 s at the sighting and nothing here renews it, so the mate must see the
    // monster again to fight on. Once the time is up Monster_selected is null, and the health
    // check below ends the frame.
    timer_reset -= dt;
    if (timer_reset < 0) {
        Disengage();
        anim_walk = true;
        anim_run_nogi = true;
        anim_run_beg = true;
        anim_ready = false;
        heat_monster = 0;
        timer_reset = 0;
        Monster_selected = nullptr;
    }

    GameObject* monster = Monster_selected.get();
    auto* health = monster ? monster->GetComponent<HeathController>() : nullptr;
    if (monster && !health) heat_monster = 0;
    // A monster that is gone or carries no HeathController ends the fight just as a dead one does.
    if (!health || health->health <= 0) {
        Disengage();
        return false;
    }

    heat_monster = health->health;
    Vector3 toMonster = monster->transform().position() - transform().position();
    float m = toMonster.magnitude();
    distance_monster = m;
    if (m > kShootBeyond) {
        SetAgentSpeed(kStand);
        FIRE();
    } else if (m > kFallBackFrom && m <= kFallBackTo) {
        // Here kFallBackFrom measures the distance to the node: a mate within 3 of it has hardly
        // any ground to fall back over, so it shoots instead.
        if (d > kFallBackFrom) {
            SetAgentSpeed(speed_walk);
            SetDestinationToNode();
            PlayFamily("run_go_02");
        } else {
            SetAgentSpeed(kStand);
            FIRE();
        }
    } else {
        // fight_time advances only on frames that reach this branch and is kept between fights, so
        // earlier visits count toward the next strike. It restarts even when a running reload
        // makes Fight() do nothing.
        fight_time += dt;
        if (fight_time > kStrikeInterval) {
            SetAgentSpeed(kStand);
            Fight();
            fight_time = 0;
        }
    }

    Scan(false);
    if (GameObject* pivot = Search_box.get())
        pivot->transform().SetLocalRotation(Quaternion::identity());
    if (!anim_ready) {
        anim_ready = true;
        PlayFamily("ready_on");
    }

    // Turn to the monster about the vertical axis only.
    Vector3 e = transform().eulerAngles();
    // x comes before z so that a yaw of 0 looks along +z. A monster equally far along +x and +z
    // gives 45 degrees, and 57 with the offset.
    e.y = std::atan2(toMonster.x, toMonster.z) * Mathf::Rad2Deg + kFacingOffset;
    transform().SetEulerAngles(e);
    return true;
}

bool AIMain::Follow(float d) {
    if (enemy_see) Disengage();  // drifted too far from its node while engaged

    if (GameObject* eye = GLAZA.get()) {
        Vector3 direction = eye->transform().TransformDirection({n1, n2, n3});
        // Nothing beyond the vision range counts, so the ray stops there.
        if (Physics::Raycast(eye->transform().position(), direction, hit, kVisionRange) &&
            hit.distance <= kVisionRange && hit.tag() == "monster") {
            GameObject* zone = hit.gameObject();
            ShotAim* aim = zone ? zone->GetComponent<ShotAim>() : nullptr;
            // A zone without a ShotAim leaves this null while enemy_see is still set; the next
            // frame then finds nothing to fight and disengages.
            Monster_selected = aim ? aim->Monster : Ref<GameObject>();
            enemy_see = true;
            timer_reset = kEngageTime;
            return false;
        }
    }

    if (d < kAtNode) {
        SetAgentSpeed(0);
        // anim_walk starts false and WakeUP() clears it, so a mate that starts or wakes at its
        // node keeps its wait or WAKE_UP state instead of cutting to run_off. Arming both pace
        // flags lets the next departure play its state.
        if (anim_walk) {
            anim_walk = false;
            anim_run_nogi = true;
            anim_run_beg = true;
            PlayFamily("run_off");
        }
        return true;
    }

    anim_walk = true;
    // Each pace clears its own flag and arms the other, so its state is requested once per change.
    // A node 35 away sets speed 12 and plays run_go_02; once the gap is down to 30, the walk
    // branch drops to 4 with a rifle or 3.5 with a pistol.
    if (d > kLeash) {
        speed_walk = kRunSpeed;
        if (anim_run_beg) {
            anim_run_nogi = true;
            anim_run_beg = false;
            PlayFamily("run_go_02");
        }
    } else if (anim_run_nogi) {
        anim_run_nogi = false;
        anim_run_beg = true;
        speed_walk = pistolet ? kPistolWalk : kRifleWalk;
        PlayFamily("run_go");
    }
    // Renewed on every walking frame because the node itself may be moving.
    SetDestinationToNode();
    SetAgentSpeed(speed_walk);
    return true;
}

void AIMain::RunAnimationTimers(float dt) {
    if (anim_fire) {
        // The frame that fires is counted too: with speed_fire 0.5 and frames of 0.125 s the flag
        // clears in the fourth frame, and the next shot can come in the fifth.
        time_animation += dt;
        if (time_animation >= speed_fire) {
            anim_fire = false;
            time_animation = 0;
        }
    }
    if (anim_reload) {
        time_animation += dt;
        if (time_animation >= kReloadTime) {
            anim_reload = false;
            time_animation = 0;
        }
    }
}

// Arming the movement flags makes Follow() replace the fighting state: anim_walk brings run_off at
// the node, the other two a fresh walk or run.
void AIMain::Disengage() {
    SetAgentSpeed(speed_walk);
    enemy_see = false;
    Scan(true);
    anim_walk = true;
    anim_run_nogi = true;
    anim_run_beg = true;
    anim_ready = false;
    heat_monster = 0;
    Monster_selected = nullptr;
}

void AIMain::WakeUP() {
    die_now = false;
    anim_walk = false;
    // When Update() makes the call, this forces a formation draw later in the same frame.
    update_pos = kFirstChoice;
    regeneration = 0;
    Play("WAKE_UP");
    kit::ShowIfAny(DIE_BOX, false);
    kit::ShowIfAny(Dialog, true);
    // The fall itself leaves the engagement in place; without this the mate would wake into the
    // old fight.
    enemy_see = false;
    Monster_selected = nullptr;
    SetAgentSpeed(kWakeSpeed);
    My_HP = kWakeHealth;
    if (auto* body = gameObject().GetComponent<CharacterController>()) body->SetEnabled(true);
    Scan(true);
}

void AIMain::FIRE() { Attack(false); }

void AIMain::Fight() { Attack(true); }

// Engage() may call this frame after frame: anim_fire spaces the shots by speed_fire, and a
// running reload blocks shots and strikes alike. A strike also needs a loaded round; with none it
// turns into a reload.
void AIMain::Attack(bool fight) {
    if (anim_reload) return;
    Weapon* gun = Gun();
    if (!gun) return;
    if (!anim_fire && gun->currentBullets > 0) {
        anim_fire = true;
        if (fight) {
            Play("Avtomat_ready_Fither");
        } else {
            PlaySound(use_sound_fire);
            PlayFamily("ready_fire");
            if (pistolet)
                if (GameObject* slide = berreta_top.get())
                    if (auto* clips = slide->GetComponent<ClipPlayer>()) clips->Play("fire");
        }
        gun->Fire(fight);
    } else if (gun->currentBullets == 0) {
        RELOAD();
    }
}

void AIMain::RELOAD() {
    Weapon* gun = Gun();
    // With an empty reserve no flag is set and nothing plays, so repeated requests from a mate out
    // of ammunition have no effect.
    if (anim_reload || !gun || gun->bulletsLeft <= 0) return;
    anim_reload = true;
    PlaySound(kReloadSound);
    PlayFamily("ready_reload");
    if (pistolet)
        if (GameObject* slide = berreta_top.get())
            if (auto* clips = slide->GetComponent<ClipPlayer>()) clips->Play("reload");
    gun->Reload();
}

void AIMain::Play(std::string_view state) {
    if (auto* anim = gameObject().GetComponent<AnimationPlayer>()) anim->Play(state);
}

void AIMain::PlayFamily(std::string_view suffix) {
    std::string state = pistolet ? "Pistol_" : "Avtomat_";
    state += suffix;
    Play(state);
}

void AIMain::PlaySound(int index) {
    AudioSource* source = SoundEffects.get();
    if (!source) return;
    // Shots and the reload share one list, so with a single clip in Sounds shot index 0 plays
    // while each reload, at index 1, stays silent. An empty slot is treated like an index out of
    // range.
    if (index < 0 || index >= static_cast<int>(Sounds.size()) || !Sounds[index]) {
        Log::WarnOnce("squad-sound", "a squad mate's sound index lies outside its Sounds");
        return;
    }
    source->PlayOneShot(Sounds[index]);
}

void AIMain::SetAgentSpeed(float speed) {
    if (NavMeshAgent* a = agent.get()) a->speed = speed;
}

// Without a node or an agent the previous destination stands.
void AIMain::SetDestinationToNode() {
    NavMeshAgent* a = agent.get();
    GameObject* node = player.get();
    if (a && node) a->SetDestination(node->transform().position());
}

void AIMain::Scan(bool on) {
    GameObject* pivot = Search_box.get();
    auto* clips = pivot ? pivot->GetComponent<ClipPlayer>() : nullptr;
    if (!clips) return;
    if (on) {
        clips->SetEnabled(true);
        clips->Play();
    } else {
        clips->Stop();
    }
}

// Looked up at each use, so a change of weapon counts from the next call. Callers must handle
// null, which means no gun object or no Weapon on it.
Weapon* AIMain::Gun() const {
    GameObject* gun = weapon.get();
    return gun ? gun->GetComponent<Weapon>() : nullptr;
}

}  // namespace drav
