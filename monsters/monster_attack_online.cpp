/*
 * Runs the online monster's wind-up and, when it ends, sends one blow through the object's
 * NetView, for MonsterOnline::Attack_now_online to take from the target's health.
 */
#include "monsters/monster_attack_online.h"

#include "core/level_hub.h"
#include "monsters/monster_online.h"
#include "platform/kit/scene_kit.h"
#include "platform/math/random_source.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"

namespace drav {
namespace {
constexpr float kWindUp = 0.7f;
constexpr float kLeastHurt = 1, kMostHurt = 30;
}  // namespace

void MonsterAttackOnline::Awake() {
    if (!netView) netView = gameObject().GetComponent<NetView>();
}

void MonsterAttackOnline::Update() {
    if (!now_attack) return;
    time_attack += Time::deltaTime();
    if (time_attack <= kWindUp) return;
    time_attack = 0;
    NetView* view = netView.get();
    if (!view) return;
    // The damage is drawn once here and sent along, so each receiver subtracts the same number;
    // now_attack stays set until Attack_now_online clears it.
    view->RPC("Attack_now_online", Engine::Current().random().Range(kLeastHurt, kMostHurt));
    // The red overlay of the target's hub flashes on the monster's owner.
    if (!view->isMine()) return;
    auto* monster = gameObject().GetComponent<MonsterOnline>();
    if (LevelHub* hub = monster ? monster->TargetHub() : nullptr) hub->FlashPain();
}

void MonsterAttackOnline::SerializeState(net::StateStream& stream) { stream.Serialize(test); }

}  // namespace drav
