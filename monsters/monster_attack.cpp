/*
 * Times a monster's strike and applies it to the player. While now_attack is set, Update adds up
 * frame time until the wind-up has passed, then calls Attack_now and starts the pain overlay.
 * Start must have run first, because both steps work through the references it finds.
 */
#include "monsters/monster_attack.h"

#include "core/level_hub.h"
#include "platform/anim/animation_player.h"
#include "platform/kit/scene_kit.h"
#include "platform/math/random_source.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "player/move_controller.h"

namespace drav {
namespace {

constexpr float kWindUp = 0.7f;  // seconds from arming to the blow

}  // namespace

void MonsterAttack::Start() {
    Scene& scene = gameObject().scene();
    UIControl = scene.Find("UI");
    Pain = scene.Find("UI/Pain");
    Player = scene.Find("Player");
}

void MonsterAttack::Update() {
    if (!now_attack) return;
    time_attack += Time::deltaTime();
    if (!(time_attack > kWindUp)) return;
    time_attack = 0;
    Attack_now();
    kit::PlayState(Pain, "Pain_Now");
}

void MonsterAttack::Attack_now() {
    LevelHub* level = kit::ComponentOf<LevelHub>(UIControl);
    if (!level) return;
    // The health is tested before the loss, so a killing blow still knocks back and flinches: 10
    // minus 25 gives -15, and PlayerDeath follows.
    if (level->heath > 0) {
        if (auto* move = kit::ComponentOf<MoveController>(Player)) move->addforce = true;
        level->ready_ok = true;
        level->PainSound();
        kit::PlayState(Player, level->type_weapon == 0 || level->type_weapon == 1 ? "Pistol_pain"
                                                                                  : "Avtomat_pain");
    }
    // A player already down is hurt again, and the death runs again.
    level->heath -= Engine::Current().random().Range(leastHurt, mostHurt);
    now_attack = false;
    if (level->heath < 0) level->PlayerDeath();
}

}  // namespace drav
